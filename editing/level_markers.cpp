// Marker levels and the expansion coefficient.
#include "editing/level_markers.h"

#include <cmath>

#include "audio/sample_store.h"

namespace morvandell {
namespace {

constexpr int kHighestLevel = 255;

// The start marker may not sit on the silence level: it divides the coefficient.
int StartDistance(int start_level) {
  const int start = start_level == kSilenceLevel ? kSilenceLevel - 1 : start_level;
  return start - kSilenceLevel;
}

int FloorDivide(int numerator, int denominator) {
  const int quotient = numerator / denominator;
  const bool inexact = quotient * denominator != numerator;
  return inexact && ((numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

}  // namespace

MarkerLevel MarkerLevelAtRow(double row, int graph_height) {
  const double level = std::floor(kHighestLevel - row / graph_height * kHighestLevel);
  if (level < 0) return {0, MarkerSnap::Bottom};
  if (level > kHighestLevel) return {kHighestLevel, MarkerSnap::Top};
  return {static_cast<int>(level), MarkerSnap::None};
}

double ExpandCoeffOf(int start_level, int end_level) {
  return static_cast<double>(end_level - kSilenceLevel) / StartDistance(start_level) - 1;
}

std::string CoeffText(int start_level, int end_level) {
  // Whole-number arithmetic: the floor of the exact ratio, with no rounding error at the
  // per-cent steps that the same figure in floating point would show as one less.
  constexpr int kPerCent = 100;
  return std::to_string(
      FloorDivide((end_level - kSilenceLevel) * kPerCent, StartDistance(start_level)));
}

}  // namespace morvandell
