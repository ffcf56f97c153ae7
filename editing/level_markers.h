// The adjust window's two level markers ("Start [R]" and "End [L]"): the level a marker's row
// stands for, and the expansion coefficient and per-cent figure derived from the two levels.
#pragma once

#include <string>

namespace morvandell {

inline constexpr int kStartLevelAtLoad = 175;
inline constexpr int kEndLevelAtLoad = 200;

// A marker dragged past the graph's bottom or top is held at level 0 or 255 and its line
// snaps to that edge.
enum class MarkerSnap { None, Bottom, Top };

struct MarkerLevel {
  int level = 0;
  MarkerSnap snap = MarkerSnap::None;
};

// floor(255 - row / height x 255), held to 0..255.
MarkerLevel MarkerLevelAtRow(double row, int graph_height);

// ExpandCoeff = (EndLevel - 128) / (StartLevel - 128) - 1, a start at 128 being taken as 127:
// "Expand selected waves." moves each sample 2 x ExpandCoeff times its distance from 128
// further away. 175 and 200 give about 0.532.
double ExpandCoeffOf(int start_level, int end_level);

// COEFF_TXT: the ratio of the two markers' distances from 128 in per cent, rounded down
// (175 and 200 give "153", 100 and 200 give "-258").
std::string CoeffText(int start_level, int end_level);

}  // namespace morvandell
