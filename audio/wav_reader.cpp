// Loading a recording: opening it, describing it, checking that it fits, and replacing the
// store's samples only once the whole file has been converted.
#include "audio/wav_reader.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "audio/sample_conversion.h"
#include "audio/sound_decoding.h"
#include "common/system_error.h"

namespace morvandell {
namespace {

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

struct OpenSound {
  SndfilePtr file;
  SF_INFO info{};
  int64_t file_size = 0;
};

Error Unreadable(const std::string& path, const std::string& reason) {
  return Error{"Cannot read '" + path + "': " + reason};
}

Error NoSamples(const std::string& path) {
  return Error{"'" + path + "' holds no samples", ErrorKind::Corrupt};
}

// The length of a readable regular file, or why it cannot be read.
Result<int64_t> RegularFileSize(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return SystemError("Cannot read", path, errno);
  if (S_ISDIR(status.st_mode)) return SystemError("Cannot read", path, EISDIR);
  return static_cast<int64_t>(status.st_size);
}

Result<OpenSound> Open(const std::string& path) {
  const Result<int64_t> size = RegularFileSize(path);
  if (!size) return size.error();
  OpenSound sound;
  sound.file_size = size.value();
  sound.file.reset(sf_open(path.c_str(), SFM_READ, &sound.info));
  if (!sound.file) {
    const int code = sf_error(nullptr);
    if (code == SF_ERR_SYSTEM) return Unreadable(path, sf_error_number(code));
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
  if (channels == 2) return kept == 0 ? "stereo (left)" : "stereo (right)";
  return std::to_string(channels) + " channels (channel " + std::to_string(kept + 1) + ")";
}

Error TooBig(const std::string& path) {
  return Error{"'" + path + "' would hold more than " + std::to_string(kMaxStoreSamples) +
                   " samples at 22050 per second",
               ErrorKind::TooBig};
}

Status LoadSound(const std::string& path, SampleStore& store) {
  Result<OpenSound> opened = Open(path);
  if (!opened) return opened.error();
  OpenSound& sound = opened.value();

  // Refuse before reading a sample: the header says how long the recording will be.
  const int64_t length = ConvertedLength(sound.info.frames, sound.info.samplerate);
  if (length < 0 || length > kMaxStoreSamples) return TooBig(path);
  if (length < 2) return NoSamples(path);

  WavInfo info = Describe(sound);
  Result<DecodedSound> read = DecodeSound(sound.file.get(), sound.info);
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
Status LoadRaw(const std::string& path, SampleStore& store) {
  const Result<int64_t> size = RegularFileSize(path);
  if (!size) return size.error();
  const int64_t length = size.value();
  if (length > kMaxStoreSamples) return TooBig(path);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return SystemError("Cannot read", path, errno);
  std::vector<uint8_t> samples(static_cast<size_t>(length));
  const size_t got = std::fread(samples.data(), 1, samples.size(), file.get());
  if (std::ferror(file.get())) return SystemError("Cannot read", path, errno);
  samples.resize(got);  // the file may have shrunk since its size was taken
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
  const Result<OpenSound> opened = Open(path);
  if (!opened) return opened.error();
  return Describe(opened.value());
}

Status LoadSamples(const std::string& path, SampleStore& store) {
  try {
    return IsRawFileName(path) ? LoadRaw(path, store) : LoadSound(path, store);
  } catch (const std::bad_alloc&) {
    return Unreadable(path, "not enough memory to hold the recording");
  }
}

}  // namespace morvandell
