// A plain PCM WAV file opened as headerless data through libsndfile. libsndfile refuses a WAV
// whose data begins with the bytes "OggS" or "wvpk" (it takes them for a compressed stream it
// cannot read), though such a file is an ordinary recording: our own writer makes one whenever
// the first four samples are those byte values. Reading the data chunk as RAW with the header's
// parameters gives its samples through the same libsndfile conversion as any other load.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>

namespace morvandell {

// Where a plain WAV file keeps its samples, as its header says.
struct PlainWavLayout {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int64_t data_offset = 0;
  int64_t data_bytes = 0;  // what the file holds of the data chunk
};

// The layout of a RIFF/WAVE file whose fmt chunk is integer PCM of 8 or 16 bits, one or two
// channels and a rate, followed by a data chunk; false for anything else. Reads with pread, so
// the descriptor's position does not matter.
bool ReadPlainWavLayout(int fd, int64_t file_size, PlainWavLayout& layout);

// The data chunk of a plain WAV file as libsndfile sees it through its virtual I/O: a file
// holding only the chunk's bytes. Keep it, and the descriptor, alive until the SNDFILE is closed.
struct DataChunkView {
  int fd = -1;
  int64_t offset = 0;
  int64_t length = 0;
  int64_t position = 0;
};

// Opens the data chunk described by `layout` as RAW PCM (unsigned 8-bit or little-endian 16-bit)
// with the header's rate and channels, filling `info`. Null if libsndfile refuses it.
SNDFILE* OpenDataChunk(DataChunkView& view, const PlainWavLayout& layout, SF_INFO& info);

}  // namespace morvandell
