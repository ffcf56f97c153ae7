// The stretch of the recording a selection run works on, as named sample numbers: the window
// maps the ends it shows onto it, the command line its --range.
#pragma once

#include <cstdint>
#include <optional>

namespace morvandell {

// The selection's first and last sample. An end that was never set is empty: a selection run
// then measures and decodes nothing.
struct SampleSelection {
  std::optional<int64_t> Start;
  std::optional<int64_t> End;
};

// The selection whose ends are SelStart and SelEnd, each 0 while it is not set (the window's
// way of holding them).
inline SampleSelection SelectionOf(int64_t SelStart, int64_t SelEnd) {
  const auto end_of = [](int64_t sample) {
    return sample == 0 ? std::nullopt : std::optional<int64_t>(sample);
  };
  return {end_of(SelStart), end_of(SelEnd)};
}

}  // namespace morvandell
