// The gap measurement's states and arithmetic.
#include "editing/gap_measurement.h"

#include <cstdlib>

#include "common/numbers.h"

namespace morvandell {
namespace {

constexpr int kPixelsPerSample = 2;

int ColumnOf(double x) { return static_cast<int>(RoundHalfEven(x)); }

std::string SamplesBetween(int first_column, int column) {
  return std::to_string(std::abs(column - first_column) / kPixelsPerSample);
}

}  // namespace

std::string GapMeasurement::Start() {
  ResetMeasuring = true;
  ResetFirstX = 0;
  return "?S?";
}

std::optional<std::string> GapMeasurement::Move(double column) const {
  if (!ResetMeasuring || ResetFirstX == 0) return std::nullopt;
  return SamplesBetween(ResetFirstX, ColumnOf(column));
}

std::optional<std::string> GapMeasurement::Click(double column) {
  if (!ResetMeasuring) return std::nullopt;
  if (ResetFirstX == 0) {
    ResetFirstX = ColumnOf(column);
    return "?E?";
  }
  ResetMeasuring = false;
  return SamplesBetween(ResetFirstX, ColumnOf(column));
}

}  // namespace morvandell
