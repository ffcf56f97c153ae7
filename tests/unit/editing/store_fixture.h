// Test helper: a sample store holding given samples, as a load leaves it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "audio/sample_store.h"

namespace morvandell::editing_test {

inline SampleStore StoreOf(std::vector<uint8_t> samples) {
  SampleStore store;
  store.WaveData = std::move(samples);
  store.ErrorMarks.assign(store.WaveData.size(), 0);
  store.WorkingRate = kStoreRate;
  return store;
}

// Whether no sample is drawn red (the samples past the end of the marks are not marked).
inline bool NoSampleMarked(const SampleStore& store) {
  return std::all_of(store.ErrorMarks.begin(), store.ErrorMarks.end(),
                     [](int16_t mark) { return mark == 0; });
}

// Samples whose value tells where they came from: sample i is i modulo 251.
inline std::vector<uint8_t> Numbered(size_t count) {
  std::vector<uint8_t> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = static_cast<uint8_t>(i % 251);
  return samples;
}

}  // namespace morvandell::editing_test
