// The gap measurement of the adjust window ("Reset Valid time:"): two clicks in the graph, two
// pixels per sample, give the longest pause allowed inside a burst of beeps. Each step returns
// the gap button's caption; Gap() is the number it shows, which the beep checker reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvandell {

class GapMeasurement {
 public:
  // The gap the button shows before the first measurement.
  static constexpr int64_t kGapAtStart = 24;

  // Starts a measurement; the button's caption becomes "?S?".
  std::string Start();

  // The pointer moved to `column`: the distance so far once the first click is taken;
  // nothing to show otherwise.
  std::optional<std::string> Move(double column);

  // A click at `column`: "?E?" for the first, the distance in samples for the second, which
  // ends the measurement. Nothing when no measurement runs. A first click at column 0 is not
  // remembered, since 0 stands for no first click.
  std::optional<std::string> Click(double column);

  bool measuring() const { return ResetMeasuring; }

  // The gap in samples the caption shows; none while it shows "?S?" or "?E?".
  std::optional<int64_t> Gap() const { return shown_; }

 private:
  bool ResetMeasuring = false;
  int ResetFirstX = 0;  // column of the first click; 0 = none yet
  std::optional<int64_t> shown_ = kGapAtStart;

  std::string Show(int64_t gap);
};

}  // namespace morvandell
