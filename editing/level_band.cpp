// The level band from the two scroll values.
#include "editing/level_band.h"

#include <algorithm>

namespace morvandell {
namespace {

// Truncates on the way to a row: value 100 in a graph 300 high gives 30000 / 255 = 117.
int RowOfScroll(int value, int graph_height) { return value * graph_height / kLevelScrollMax; }

}  // namespace

BandLevels UnorderedBandLevels(int scroll0, int scroll1) {
  return {kLevelScrollMax - scroll0, kLevelScrollMax - scroll1};
}

LevelBand BandOfScrolls(int scroll0, int scroll1, int graph_height) {
  // Ordering first makes the top edge the smaller row and so the higher level, whichever bar is
  // lower.
  const int top = std::min(scroll0, scroll1);
  const int bottom = std::max(scroll0, scroll1);
  return {RowOfScroll(top, graph_height), RowOfScroll(bottom, graph_height), kLevelScrollMax - top,
          kLevelScrollMax - bottom};
}

int BeepThresholdOf(const BandLevels& levels) {
  return std::min(levels.BandUpper, levels.BandLower);
}

}  // namespace morvandell
