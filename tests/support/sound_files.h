// Test helpers: a scratch folder removed at the end of a test, and sound files written with
// libsndfile or byte by byte.
#pragma once

#include <sndfile.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace morvandell::audio_test {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvandell-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in `pattern` in place and creates the folder; when it fails,
    // `path_` stays empty.
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchDir() {
    // The error_code overload keeps the destructor from throwing when the folder is already gone
    // or cannot be removed.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is deleted so that only one object ever removes the folder.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Writes interleaved float samples (full scale 1.0) in a libsndfile format; true on success.
inline bool WriteSound(const std::string& path, int format, int rate, int channels,
                       const std::vector<float>& interleaved) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  // Integer division gives whole frames: 1001 stereo floats make 500 frames, and the odd sample is
  // not written.
  const sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels;
  const bool written = sf_writef_float(file, interleaved.data(), frames) == frames;
  // The file is closed even when the write fell short, and success needs both the write and the
  // close.
  return sf_close(file) == 0 && written;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary stream is closed, and so flushed, at the end of this statement.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // istreambuf_iterator reads every byte, whitespace included; a file that cannot be opened gives
  // an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 44-byte header of a PCM WAV file whose data chunk claims `data_bytes`.
inline std::vector<uint8_t> WavHeader(int channels, int rate, int bits, uint32_t data_bytes) {
  std::vector<uint8_t> h;
  auto tag = [&h](const char* t) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<uint8_t>(t[i]));
  };
  auto u16 = [&h](uint32_t v) {
    h.push_back(static_cast<uint8_t>(v));
    h.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  // Bytes per frame: 2 channels of 16 bits give 4, so the byte rate at 22050 Hz is 88200.
  const uint32_t frame = static_cast<uint32_t>(channels * bits / 8);
  tag("RIFF");
  // The RIFF size counts what follows this field: the 36 remaining header bytes plus the data.
  u32(36 + data_bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<uint32_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * frame);
  u16(frame);
  u16(static_cast<uint32_t>(bits));
  tag("data");
  u32(data_bytes);
  return h;
}

}  // namespace morvandell::audio_test
