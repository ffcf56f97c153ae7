// Synthetic recordings for the tape family tests: bits as short and long pulses, blocks apart
// by silences, decoded by Convert with a trigger level between the two pulse values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "decoder/convert.h"

namespace morvandell::family_test {

constexpr uint8_t kHigh = 200;
constexpr int32_t kTriggerLevel = 600;  // short pulses sum to 400, long ones to 800

class Tape {
 public:
  Tape() { Silence(); }

  // One bit per character ('0' short pulse, '1' long pulse; other characters are skipped).
  // With `pulses_per_bit` above 1 the bit's pulse is followed by pulses of the other kind,
  // which a family with that pulse step never reads.
  Tape& Bits(std::string_view bits, int pulses_per_bit = 1) {
    for (char c : bits) {
      if (c != '0' && c != '1') continue;
      Pulse(c == '1');
      for (int i = 1; i < pulses_per_bit; ++i) Pulse(c != '1');
    }
    return *this;
  }
  Tape& Bytes(const std::vector<uint8_t>& bytes, int pulses_per_bit = 1) {
    return Bits(BitText(bytes), pulses_per_bit);
  }
  // Ends a block: more than 200 silent samples.
  Tape& Silence() {
    samples_.insert(samples_.end(), 300, 128);
    return *this;
  }
  const std::vector<uint8_t>& Samples() const { return samples_; }

  static std::string BitText(const std::vector<uint8_t>& bytes) {
    std::string bits;
    for (uint8_t byte : bytes)
      for (int bit = 7; bit >= 0; --bit) bits += (byte >> bit) & 1 ? '1' : '0';
    return bits;
  }

 private:
  void Pulse(bool long_pulse) {
    samples_.insert(samples_.end(), long_pulse ? 4 : 2, kHigh);
    samples_.insert(samples_.end(), 4, 128);
  }
  std::vector<uint8_t> samples_;
};

// A decoding run of `family` over a tape: on the selection "Select All." makes, or on the
// whole recording.
struct FamilyRun {
  FamilyRun(const Tape& tape, FamilyCode family, bool whole_recording = false, int byte_start = 0) {
    store.WaveData = tape.Samples();
    settings.ByteStart = byte_start;
    output = Convert(
        store, list, folder, settings, state,
        {.Mode = ConvertMode::Decode,
         .TriggerLevel = kTriggerLevel,
         .Threshold = 140,
         .Selection = whole_recording ? std::nullopt
                                      : std::optional(SampleSelection{1, store.HighestIndex() - 1}),
         .Family = family});
  }
  const BlockEntry& Entry(const char* key) const {
    const BlockEntry* entry = list.FindKey(key);
    EXPECT_NE(entry, nullptr) << key;
    static const BlockEntry kMissing;
    return entry ? *entry : kMissing;
  }
  // The block file of `key`, empty when there is none.
  std::vector<uint8_t> File(const char* key) const {
    auto bytes = folder.Read(key);
    return bytes ? bytes.value() : std::vector<uint8_t>{};
  }

  SampleStore store;
  BlockList list;
  BlockFolder folder = BlockFolder::Create().value();
  DecoderSettings settings;
  DecoderState state;
  ConvertOutput output;
};

}  // namespace morvandell::family_test
