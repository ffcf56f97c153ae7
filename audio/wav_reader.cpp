// Loading a recording: opening it, describing it, checking that it fits, and replacing the
// store's samples only once the whole file has been converted.
#include "audio/wav_reader.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "audio/plain_wav.h"
#include "audio/sample_conversion.h"
#include "audio/sound_decoding.h"
#include "common/system_error.h"

namespace morvandell {
namespace {

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

Error Unreadable(const std::string& path, const std::string& reason) {
  return Error{"Cannot read '" + path + "': " + reason};
}

Error NoSamples(const std::string& path) {
  return Error{"'" + path + "' holds no samples", ErrorKind::Corrupt};
}

// A file descriptor closed with its owner.
struct FdCloser {
  int fd = -1;
  FdCloser() = default;
  explicit FdCloser(int f) : fd(f) {}
  FdCloser(FdCloser&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  FdCloser& operator=(FdCloser&&) = delete;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

struct OpenFile {
  FdCloser handle;
  int64_t size = 0;
};

// An opened sound file. The descriptor and the data chunk view (when the file is read as RAW)
// are released after the SNDFILE that reads through them.
struct OpenSound {
  FdCloser handle;
  std::unique_ptr<DataChunkView> view;
  SndfilePtr file;
  SF_INFO info{};
  int64_t file_size = 0;
};

// Opens a recording for reading. Opening does not wait (a FIFO or a device would block in
// open() until someone wrote to it), and anything but a regular file is refused at once.
Result<OpenFile> OpenRegularFile(const std::string& path) {
  OpenFile file{FdCloser(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)), 0};
  if (file.handle.fd < 0) return SystemError("Cannot read", path, errno);
  struct stat status {};
  if (::fstat(file.handle.fd, &status) != 0) return SystemError("Cannot read", path, errno);
  if (S_ISDIR(status.st_mode)) return SystemError("Cannot read", path, EISDIR);
  if (!S_ISREG(status.st_mode)) return Unreadable(path, "not a regular file");
  const int flags = ::fcntl(file.handle.fd, F_GETFL);
  if (flags < 0 || ::fcntl(file.handle.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    return SystemError("Cannot read", path, errno);
  file.size = static_cast<int64_t>(status.st_size);
  return file;
}

Result<OpenSound> Open(const std::string& path) {
  Result<OpenFile> file = OpenRegularFile(path);
  if (!file) return file.error();
  OpenSound sound{std::move(file.value().handle), nullptr, nullptr, {}, file.value().size};
  const int fd = sound.handle.fd;
  // libsndfile closes the descriptor it is given, on a failed open too: it gets a copy, and
  // this one stays for reading the file as RAW.
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return SystemError("Cannot read", path, errno);
  sound.file.reset(sf_open_fd(copy, SFM_READ, &sound.info, SF_TRUE));
  if (!sound.file) {
    const int code = sf_error(nullptr);
    if (code == SF_ERR_SYSTEM) return Unreadable(path, sf_strerror(nullptr));
    // libsndfile refuses some plain PCM WAV files by their first data bytes: those are read as
    // RAW with their header's parameters.
    PlainWavLayout layout;
    if (ReadPlainWavLayout(fd, sound.file_size, layout)) {
      sound.view = std::make_unique<DataChunkView>(DataChunkView{fd});
      sound.file.reset(OpenDataChunk(*sound.view, layout, sound.info));
    }
    if (!sound.file)
      return Error{"'" + path + "' is not a sound file that can be read: " + sf_error_number(code),
                   ErrorKind::Corrupt};
  }
  if (sound.info.samplerate <= 0 || sound.info.channels <= 0) {
    return Error{"'" + path + "' has no sample rate or no channels", ErrorKind::Corrupt};
  }
  if (sound.info.frames < 0) sound.info.frames = 0;
  return sound;
}

WavInfo Describe(const OpenSound& sound) {
  const SF_INFO& info = sound.info;
  WavInfo wav;
  wav.Channels = info.channels;
  wav.RateText = std::to_string(info.samplerate);
  wav.Bits = SampleFormatOf(info.format).bits;
  wav.BitRate = static_cast<int64_t>(wav.Bits) * info.channels * info.samplerate;
  wav.FileSizeText = std::to_string(sound.file_size);
  wav.DurationText = DurationText(info.frames, info.samplerate);
  wav.ChannelText = info.channels == 1 ? "mono" : "stereo";
  return wav;
}

std::string KeptChannelText(int channels, int kept) {
  if (channels == 1) return "mono";
  if (channels == 2)
    return kept == kMixedChannels ? "stereo (mix)" : kept == 0 ? "stereo (left)" : "stereo (right)";
  return std::to_string(channels) + " channels (channel " + std::to_string(kept + 1) + ")";
}

Error TooBig(const std::string& path) {
  return Error{"'" + path + "' would hold more than " + std::to_string(kMaxStoreSamples) +
                   " samples at 22050 per second",
               ErrorKind::TooBig};
}

// Below kLowestSampleRate a tape's pulses cannot be told apart, and converting a few samples
// to 22050 per second would still cost a full store.
Error TooSlow(const std::string& path, int rate) {
  return Error{"'" + path + "' is sampled at " + std::to_string(rate) +
               " Hz: a tape signal needs at least " + std::to_string(kLowestSampleRate) + " Hz"};
}

// A stream whose header leaves the length open (a FLAC with 0 total samples, which libsndfile
// reports as SF_COUNT_MAX frames) is counted by reading it through, stopping as soon as it
// passes the limit, and then read again from the start. False when it cannot be read again.
bool CountUnknownLength(OpenSound& sound) {
  if (sound.info.frames != SF_COUNT_MAX) return true;
  std::vector<float> buffer(static_cast<size_t>(sound.info.channels) * 4096);
  int64_t frames = 0;
  for (;;) {
    const sf_count_t got = sf_readf_float(sound.file.get(), buffer.data(), 4096);
    if (got <= 0) break;
    frames += got;
    if (ConvertedLength(frames, sound.info.samplerate) > kMaxStoreSamples) break;
  }
  sound.info.frames = frames;
  return sf_seek(sound.file.get(), 0, SEEK_SET) == 0;
}

Status LoadSound(const std::string& path, SampleStore& store, LoadBuffers& buffers,
                 ChannelChoice channels) {
  Result<OpenSound> opened = Open(path);
  if (!opened) return opened.error();
  OpenSound& sound = opened.value();
  if (!CountUnknownLength(sound)) return Unreadable(path, "cannot read it again from the start");

  // Refuse before reading a sample: the header says how fast and how long the recording is.
  if (sound.info.samplerate < kLowestSampleRate) return TooSlow(path, sound.info.samplerate);
  const int64_t length = ConvertedLength(sound.info.frames, sound.info.samplerate);
  if (length < 0 || length > kMaxStoreSamples) return TooBig(path);
  if (length < 2) return NoSamples(path);

  WavInfo info = Describe(sound);
  Result<DecodedSound> read = DecodeSound(sound.file.get(), sound.info, buffers, channels);
  if (!read) return Unreadable(path, read.error().message);
  DecodedSound& decoded = read.value();
  if (decoded.samples.size() < 2) return NoSamples(path);
  info.ChannelText = KeptChannelText(sound.info.channels, decoded.channel);

  store.WaveData = std::move(decoded.samples);
  store.Info = std::move(info);
  store.WorkingRate = kStoreRate;
  return {};
}

// A RAW file is headerless unsigned 8-bit mono at 22050 per second: every byte is a sample.
Status LoadRaw(const std::string& path, SampleStore& store, LoadBuffers& buffers) {
  Result<OpenFile> file = OpenRegularFile(path);
  if (!file) return file.error();
  const int64_t length = file.value().size;
  if (length > kMaxStoreSamples) return TooBig(path);

  std::vector<uint8_t> samples = std::move(buffers.kept);
  samples.resize(static_cast<size_t>(length));
  size_t got = 0;
  while (got < samples.size()) {
    const ssize_t n = ::read(file.value().handle.fd, samples.data() + got, samples.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemError("Cannot read", path, errno);
    if (n == 0) break;  // the file may have shrunk since its size was taken
    got += static_cast<size_t>(n);
  }
  samples.resize(got);
  if (samples.size() < 2) return NoSamples(path);

  store.WaveData = std::move(samples);
  store.Info.RateText = std::to_string(kStoreRate);
  store.Info.Channels = 1;
  store.Info.Bits = 8;
  store.Info.ChannelText = "mono";
  store.WorkingRate = kStoreRate;
  return {};
}

}  // namespace

bool IsRawFileName(const std::string& path) {
  constexpr std::string_view kRaw = ".raw";
  if (path.size() < kRaw.size()) return false;
  return std::equal(kRaw.begin(), kRaw.end(), path.end() - kRaw.size(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

Result<WavInfo> ReadWavHeader(const std::string& path) {
  Result<OpenSound> opened = Open(path);
  if (!opened) return opened.error();
  CountUnknownLength(opened.value());
  return Describe(opened.value());
}

Status LoadSamples(const std::string& path, SampleStore& store, ChannelChoice channels) {
  LoadBuffers fresh;
  return LoadSamples(path, store, fresh, channels);
}

Status LoadSamples(const std::string& path, SampleStore& store, LoadBuffers& buffers,
                   ChannelChoice channels) {
  try {
    return IsRawFileName(path) ? LoadRaw(path, store, buffers)
                               : LoadSound(path, store, buffers, channels);
  } catch (const std::bad_alloc&) {
    return Unreadable(path, "not enough memory to hold the recording");
  }
}

}  // namespace morvandell
