// The WAV writer: a fixed 44-byte header and the samples as they are held.
#include "audio/wav_writer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "audio/sample_store.h"
#include "common/atomic_file.h"

namespace morvandell {
namespace {

constexpr size_t kWavHeaderSize = 44;

void Put16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutTag(uint8_t* at, const char (&tag)[5]) { std::memcpy(at, tag, 4); }

}  // namespace

Status Save_Wav(std::span<const uint8_t> WaveData, const std::string& File_Name,
                const Progress& progress) {
  // The RIFF size field (36 + n) must fit in 32 bits.
  if (WaveData.size() > std::numeric_limits<uint32_t>::max() - 36) {
    return Error{"Cannot write '" + File_Name + "': the recording is too long for a WAV file"};
  }
  const auto n = static_cast<uint32_t>(WaveData.size());
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(kWavHeaderSize + WaveData.size());
  } catch (const std::bad_alloc&) {
    return Error{"Cannot write '" + File_Name + "': not enough memory"};
  }
  uint8_t* h = bytes.data();
  PutTag(h + 0, "RIFF");
  Put32(h + 4, 36 + n);
  PutTag(h + 8, "WAVE");
  PutTag(h + 12, "fmt ");
  Put32(h + 16, 16);          // fmt chunk size
  Put16(h + 20, 1);           // PCM
  Put16(h + 22, 1);           // channels
  Put32(h + 24, kStoreRate);  // sample rate
  Put32(h + 28, kStoreRate);  // bytes per second
  Put16(h + 32, 1);           // bytes per frame
  Put16(h + 34, 8);           // bits per sample
  PutTag(h + 36, "data");
  Put32(h + 40, n);
  std::copy(WaveData.begin(), WaveData.end(), bytes.begin() + kWavHeaderSize);
  return WriteFileAtomically(File_Name, bytes, FileSync::Durable, progress);
}

std::string WavSaveName(const std::string& chosen) {
  std::string upper = chosen;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.find(".WAV") != std::string::npos) return chosen;
  return chosen + ".wav";
}

}  // namespace morvandell
