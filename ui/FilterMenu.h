// The window's side of the repair filters: each filter's "Tools" menu entry and the steps the
// window runs once the filter has changed the samples.
#pragma once

#include <span>

#include "editing/signal_filter.h"

namespace morvandell {

// The steps the window runs after a filter, in the order listed. Every filter entry first shows
// the wait panel and runs the filter through the session, which takes the undo step; those
// steps are common to all.
enum class AfterFilterStep {
  RedrawView,     // the view's scroll handling at the current position (start, times, redraw)
  RefreshDisp,    // `Refresh_Disp` alone
  RefreshBlocs,   // the block bar
  Reconvert,      // measuring-only `Convert` of the whole recording, as after "Undo."
  HideWait,       // hide the "Please wait ..." panel
  ProcessEvents,  // let pending window events run
  Beep,           // the system beep
};

struct FilterMenuEntry {
  const SignalFilter* Filter = nullptr;
  const char* Caption = "";   // the menu entry
  const char* MenuName = "";  // its object name
  std::span<const AfterFilterStep> After;
};

// The window's entry for a filter of RegisteredFilters(); nullptr for one it does not offer.
const FilterMenuEntry* MenuEntryOf(const SignalFilter& filter);

}  // namespace morvandell
