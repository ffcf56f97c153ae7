// The adjust window's level band: two vertical scroll bars (0 at the top, 255 at the bottom)
// mark the band's edges; the band's levels steer muting, pulse rebuilding and the beep checker.
#pragma once

namespace morvandell {

inline constexpr int kLevelScrollMax = 255;

// The two levels as the window reads them straight from the bars, without ordering them:
// BandUpper from the first bar, BandLower from the second.
struct BandLevels {
  int BandUpper = 0;
  int BandLower = 0;
};

// The band as drawn: pixel rows of its top and bottom edges in a graph `graph_height` pixels
// high, and its levels ordered so that BandUpper >= BandLower whichever bar is lower.
struct LevelBand {
  int BandTop = 0;
  int BandBottom = 0;
  int BandUpper = 0;
  int BandLower = 0;
};

// Levels of the bars' values as read at load, at each activation and by the beep checker.
BandLevels UnorderedBandLevels(int scroll0, int scroll1);

// The band after either bar moves.
LevelBand BandOfScrolls(int scroll0, int scroll1, int graph_height);

// The level a beep must reach: the lower of the two band levels.
int BeepThresholdOf(const BandLevels& levels);

}  // namespace morvandell
