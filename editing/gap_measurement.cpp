// The gap measurement's states and arithmetic.
#include "editing/gap_measurement.h"

#include <cstdlib>

#include "common/numbers.h"

namespace morvandell {
namespace {

constexpr int kPixelsPerSample = 2;

int ColumnOf(double x) { return static_cast<int>(RoundHalfEven(x)); }

int64_t SamplesBetween(int first_column, int column) {
  // abs makes the click order irrelevant, and integer division drops an odd pixel: columns 10 and
  // 15 give 5 / 2 = 2 samples.
  return std::abs(column - first_column) / kPixelsPerSample;
}

}  // namespace

std::string GapMeasurement::Start() {
  ResetMeasuring = true;
  ResetFirstX = 0;
  // Gap() stays empty until a second click shows a number again.
  shown_.reset();
  return "?S?";
}

std::optional<std::string> GapMeasurement::Move(double column) {
  // Before the first click the caption keeps "?S?".
  if (!ResetMeasuring || ResetFirstX == 0) return std::nullopt;
  return Show(SamplesBetween(ResetFirstX, ColumnOf(column)));
}

std::optional<std::string> GapMeasurement::Click(double column) {
  if (!ResetMeasuring) return std::nullopt;
  if (ResetFirstX == 0) {
    ResetFirstX = ColumnOf(column);
    return "?E?";
  }
  // From here Move and Click return nothing until Start runs again.
  ResetMeasuring = false;
  return Show(SamplesBetween(ResetFirstX, ColumnOf(column)));
}

std::string GapMeasurement::Show(int64_t gap) {
  shown_ = gap;
  return std::to_string(gap);
}

}  // namespace morvandell
