// Reading a plain WAV header and serving its data chunk to libsndfile as a file of its own.
#include "audio/plain_wav.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace morvandell {
namespace {

uint32_t Le16(const unsigned char* at) { return at[0] | uint32_t{at[1]} << 8; }

uint32_t Le32(const unsigned char* at) { return Le16(at) | Le16(at + 2) << 16; }

// Reads exactly `size` bytes at `offset`; false on an error or the end of the file.
bool ReadAt(int fd, int64_t offset, unsigned char* into, size_t size) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, into, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    size -= static_cast<size_t>(got);
    offset += got;
  }
  return true;
}

bool IsPlainPcm(const unsigned char* fmt, PlainWavLayout& layout) {
  constexpr uint32_t kPcm = 1;
  layout.channels = static_cast<int>(Le16(fmt + 2));
  layout.rate = static_cast<int>(std::min<uint32_t>(Le32(fmt + 4), 0x7FFFFFFF));
  layout.bits = static_cast<int>(Le16(fmt + 14));
  const uint32_t frame_bytes = Le16(fmt + 12);
  return Le16(fmt) == kPcm && (layout.channels == 1 || layout.channels == 2) && layout.rate > 0 &&
         (layout.bits == 8 || layout.bits == 16) &&
         frame_bytes == static_cast<uint32_t>(layout.channels * layout.bits / 8);
}

sf_count_t ViewLength(void* user) { return static_cast<DataChunkView*>(user)->length; }

sf_count_t ViewSeek(sf_count_t offset, int whence, void* user) {
  DataChunkView& view = *static_cast<DataChunkView*>(user);
  const int64_t base = whence == SEEK_CUR ? view.position : whence == SEEK_END ? view.length : 0;
  if (offset < -base) return -1;
  view.position = base + offset;
  return view.position;
}

sf_count_t ViewRead(void* into, sf_count_t count, void* user) {
  DataChunkView& view = *static_cast<DataChunkView*>(user);
  const int64_t wanted = std::clamp<int64_t>(view.length - view.position, 0, count);
  auto* bytes = static_cast<unsigned char*>(into);
  int64_t got = 0;
  while (got < wanted) {
    const ssize_t n = ::pread(view.fd, bytes + got, static_cast<size_t>(wanted - got),
                              static_cast<off_t>(view.offset + view.position + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  view.position += got;
  return got;
}

sf_count_t ViewWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t ViewTell(void* user) { return static_cast<DataChunkView*>(user)->position; }

}  // namespace

bool ReadPlainWavLayout(int fd, int64_t file_size, PlainWavLayout& layout) {
  unsigned char riff[12];
  if (!ReadAt(fd, 0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return false;
  bool have_fmt = false;
  // Chunks are an id, a 32-bit length and the body, padded to an even length.
  for (int64_t at = 12; at + 8 <= file_size;) {
    unsigned char chunk[8];
    if (!ReadAt(fd, at, chunk, sizeof chunk)) return false;
    const int64_t length = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (length < 16 || !ReadAt(fd, at + 8, fmt, sizeof fmt) || !IsPlainPcm(fmt, layout))
        return false;
      have_fmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_fmt) return false;
      layout.data_offset = at + 8;
      // A file cut short holds less than its data chunk claims: what is there is the recording.
      layout.data_bytes = std::min(length, file_size - layout.data_offset);
      return true;
    }
    at += 8 + length + (length & 1);
  }
  return false;
}

SNDFILE* OpenDataChunk(DataChunkView& view, const PlainWavLayout& layout, SF_INFO& info) {
  view.offset = layout.data_offset;
  view.length = layout.data_bytes;
  view.position = 0;
  info = SF_INFO{};
  info.samplerate = layout.rate;
  info.channels = layout.channels;
  // WAV keeps 8-bit samples unsigned and 16-bit ones signed little-endian.
  info.format =
      SF_FORMAT_RAW | (layout.bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE);
  SF_VIRTUAL_IO io{ViewLength, ViewSeek, ViewRead, ViewWrite, ViewTell};
  return sf_open_virtual(&io, SFM_READ, &info, &view);
}

}  // namespace morvandell
