// The window's entry for each repair filter: its menu entry and what the window redraws,
// measures and signals after it, in that order.
#include "ui/FilterMenu.h"

#include "editing/signal_filters.h"

namespace morvandell {
namespace {

using enum AfterFilterStep;

// The steps run in the listed order. Both reverse filters share one list that has no beep and no
// reconvert. The clean filter hides the wait panel before anything is redrawn.
constexpr AfterFilterStep kAfterReverse[] = {RefreshDisp, RefreshBlocs, HideWait, ProcessEvents};
constexpr AfterFilterStep kAfterSymmetry[] = {RedrawView, HideWait, ProcessEvents, Beep};
constexpr AfterFilterStep kAfterClean[] = {HideWait, RedrawView, RefreshBlocs, Reconvert, Beep};
constexpr AfterFilterStep kAfterRedraw[] = {RedrawView, RefreshBlocs,  Reconvert,
                                            HideWait,   ProcessEvents, Beep};
constexpr AfterFilterStep kAfterStretch[] = {Reconvert, RefreshDisp,   RefreshBlocs,
                                             HideWait,  ProcessEvents, Beep};

// A filter missing from this table gets no menu entry, because MenuEntryOf returns nullptr for it.
const FilterMenuEntry kEntries[] = {
    {&kReverseFilter, "Reverse signal.(All)", "Mnu_Rev", kAfterReverse},
    {&kReverseRangeFilter, "Reverse signal.(selection)", "Mnu_RevS", kAfterReverse},
    {&kSymmetryFilter, "Auto-correct Symmetry.(All)", "Mnu_Sym", kAfterSymmetry},
    {&kCleanFilter, "Clean this sample.(All)", "Mnu_Clean", kAfterClean},
    {&kRedrawFilter, "Redraw harmonics.(All)", "Mnu_Redraw", kAfterRedraw},
    {&kStretchFilter, "Adjust low & high values.(All)", "mnu_exp", kAfterStretch},
};

}  // namespace

// The filter is matched by address, so only the registered filter objects themselves are found,
// not copies of them.
const FilterMenuEntry* MenuEntryOf(const SignalFilter& filter) {
  for (const FilterMenuEntry& entry : kEntries)
    if (entry.Filter == &filter) return &entry;
  return nullptr;
}

}  // namespace morvandell
