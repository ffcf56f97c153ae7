// The shape every repair filter of the "Tools" menu fills in: its names, the function that
// changes the samples in place, and what the window does once the samples are changed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/sample_range.h"

namespace morvandell {

// The steps the window runs after a filter, in the order listed. Every filter entry first takes
// the undo snapshot (`Save_Stat`) and shows the wait panel; those steps are common to all.
enum class AfterFilterStep {
  RedrawView,     // the view's scroll handling at the current position (start, times, redraw)
  RefreshDisp,    // `Refresh_Disp` alone
  RefreshBlocs,   // the block bar
  Reconvert,      // measuring-only `Convert` of the whole recording, as after "Undo."
  HideWait,       // hide the "Please wait ..." panel
  ProcessEvents,  // let pending window events run
  Beep,           // the system beep
};

struct SignalFilter {
  std::string_view CliName;   // `morvandell-cli edit --NAME`
  std::string_view Caption;   // the "Tools" menu entry
  std::string_view MenuName;  // the menu entry's object name
  // Works on a range (the selection, or A:B on the command line) rather than the whole
  // recording; only such filters read the range passed to Apply.
  bool TakesRange = false;
  void (*Apply)(std::span<uint8_t> samples, SampleRange range) = nullptr;
  std::span<const AfterFilterStep> After;
};

}  // namespace morvandell
