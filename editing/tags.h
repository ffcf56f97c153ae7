// The two tags: short pieces of waveform stamped from the selection and pasted elsewhere.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "audio/sample_store.h"

namespace morvandell {

inline constexpr int32_t kLongestTagSteps = 500;  // a tag holds at most 501 samples

// The samples a stamp stores: WaveData(SelStart) to WaveData(SelEnd). Nothing (std::nullopt)
// when the store is empty, the selection spans more than 501 samples, is inverted or reaches
// past the last sample, or the view starts past the last sample. With no selection (both ends
// 0) it is the single sample WaveData(0).
std::optional<std::vector<uint8_t>> Stamp(const SampleStore& store, int64_t SelStart,
                                          int64_t SelEnd, int64_t ViewStart);

// The tag's samples over WaveData(at) onwards when the last of them lands before the last
// sample; whether it wrote. No undo step: the session takes it.
bool WriteTag(SampleStore& store, std::span<const uint8_t> tag, int64_t at);

}  // namespace morvandell
