// Synthetic ZX81 tape signals for the ZX81 decoder tests, and a decoder run that returns the
// list and Block1.bin.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"

namespace morvandell::zx81_test {

constexpr uint8_t kHigh = 200;
constexpr uint8_t kSilence = 128;
constexpr int64_t kThreshold = 140;
// After a pulse, the decoders skip two samples before they count the gap.
constexpr int kUnexamined = 2;

class Signal {
 public:
  // A pulse of two samples above the threshold.
  Signal& Pulse() {
    samples_.insert(samples_.end(), 2, kHigh);
    return *this;
  }
  // `examined` samples below the threshold as the decoders count them after a pulse.
  Signal& Gap(int examined) { return Below(kUnexamined + examined); }
  Signal& Below(int count) {
    samples_.insert(samples_.end(), count, kSilence);
    return *this;
  }
  // A ZX81 bit as a train of pulses 4 samples apart, then a pause.
  Signal& Train(int pulses, int pause = 30) {
    for (int i = 0; i < pulses; ++i) Pulse().Gap(i + 1 < pulses ? 3 : pause);
    return *this;
  }
  Signal& TrainsOfByte(uint8_t byte) {
    for (int bit = 7; bit >= 0; --bit) Train((byte >> bit) & 1 ? 9 : 4);
    return *this;
  }
  // The store holding the signal and one sample of silence after it.
  SampleStore Store() const {
    SampleStore store;
    store.WaveData = samples_;
    store.WaveData.push_back(kSilence);
    return store;
  }

 private:
  std::vector<uint8_t> samples_{kSilence};
};

// Packs a text of '0' and '1' most significant bit first, as the tape holds it.
inline std::vector<uint8_t> Bytes(const std::string& bits) {
  std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
  for (size_t i = 0; i < bits.size(); ++i)
    if (bits[i] == '1') bytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  return bytes;
}

// The byte array the decoders store for these bits: whole bytes, then one 0 byte unless the
// number of bytes is a multiple of 8.
inline std::vector<uint8_t> ProgramArray(const std::string& bits) {
  std::vector<uint8_t> bytes = Bytes(bits);
  if (bytes.size() % 8 != 0) bytes.push_back(0);
  return bytes;
}

struct Decoded {
  BlockList list;
  std::optional<std::vector<uint8_t>> file;  // Block1.bin, when written
};

using Decoder = Status (*)(const SampleStore&, const SampleSelection&, int64_t, BlockList&,
                           const BlockFolder&);

// The signal of `store` selected as "Select All." would select it: sample 0 and the last
// sample lie outside.
inline SampleSelection AllOf(const SampleStore& store) { return {1, store.HighestIndex() - 1}; }

inline Decoded Decode(Decoder decoder, const SampleStore& store, int64_t threshold = kThreshold,
                      std::optional<SampleSelection> selection = std::nullopt) {
  auto folder = BlockFolder::Create();
  EXPECT_TRUE(folder.ok());
  Decoded decoded;
  const Status status =
      decoder(store, selection.value_or(AllOf(store)), threshold, decoded.list, folder.value());
  EXPECT_TRUE(status.ok()) << status.error().message;
  if (folder.value().Exists("DTA1")) decoded.file = folder.value().Read("DTA1").value();
  return decoded;
}

}  // namespace morvandell::zx81_test
