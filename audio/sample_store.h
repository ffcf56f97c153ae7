// The working recording and the state that describes it: unsigned 8-bit mono samples
// (128 = silence) at a nominal 22050 per second, and the error marks drawn on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvandell {

// Description of the last file read.
struct WavInfo {
  int Channels = 0;
  std::string RateText;      // the real sample rate as decimal text ("22050")
  int Bits = 0;              // bits per sample (32 for float files)
  int64_t BitRate = 0;       // Bits x Channels x rate, bits per second
  std::string FileSizeText;  // file length in bytes
  std::string DurationText;  // mm:ss
  std::string ChannelText;   // "mono", "stereo (left)" or "stereo (right)": the channel kept
};

inline constexpr int kStoreRate = 22050;  // samples per second of every recording held
inline constexpr uint8_t kSilenceLevel = 128;

struct SampleStore {
  std::vector<uint8_t> WaveData{0};  // a single element means nothing is loaded
  // -1 marks a sample drawn red; the samples past the end of the marks (all of them after a
  // load) are not marked.
  std::vector<int16_t> ErrorMarks{0};
  int32_t WorkingRate = 0;  // 0 before the first load, 22050 after
  WavInfo Info;

  bool IsEmpty() const { return WaveData.size() <= 1; }
  int64_t HighestIndex() const { return static_cast<int64_t>(WaveData.size()) - 1; }
};

}  // namespace morvandell
