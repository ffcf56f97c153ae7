// The gap measurement of the adjust window ("Reset Valid time:"): two clicks in the graph, two
// pixels per sample, give the longest pause allowed inside a burst of beeps. The caption it
// returns is the text the beep checker reads.
#pragma once

#include <optional>
#include <string>

namespace morvandell {

class GapMeasurement {
 public:
  // Starts a measurement; the button's caption becomes "?S?".
  std::string Start();

  // The pointer moved to `column`: the distance so far once the first click is taken;
  // nothing to show otherwise.
  std::optional<std::string> Move(double column) const;

  // A click at `column`: "?E?" for the first, the distance in samples for the second, which
  // ends the measurement. Nothing when no measurement runs. A first click at column 0 is not
  // remembered, since 0 stands for no first click.
  std::optional<std::string> Click(double column);

  bool measuring() const { return ResetMeasuring; }

 private:
  bool ResetMeasuring = false;
  int ResetFirstX = 0;  // column of the first click; 0 = none yet
};

}  // namespace morvandell
