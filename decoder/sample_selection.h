// The stretch of the recording a selection run works on, as named sample numbers: the window
// maps its SelStart/SelEnd onto it, the command line its --range.
#pragma once

#include <cstdint>
#include <optional>

#include "audio/sample_store.h"

namespace morvandell {

// The selection's first and last sample. An end that was never set is empty: a selection run
// then measures and decodes nothing.
struct SampleSelection {
  std::optional<int64_t> Start;
  std::optional<int64_t> End;
};

// The selection of `store`, whose ends hold 0 while they are not set.
inline SampleSelection SelectionOf(const SampleStore& store) {
  const auto end_of = [](int32_t sample) {
    return sample == 0 ? std::nullopt : std::optional<int64_t>(sample);
  };
  return {end_of(store.SelStart), end_of(store.SelEnd)};
}

}  // namespace morvandell
