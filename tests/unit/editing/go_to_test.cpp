// The search for a pulse by its surface.
#include "editing/go_to.h"

#include <gtest/gtest.h>

#include "tests/unit/editing/store_fixture.h"

namespace morvandell {
namespace {

using editing_test::StoreOf;

// Pulses over the threshold 140 between stretches of silence: a pulse of surface 400 at sample
// 0, one of 450 at 5, one of 12000 (too large to be a pulse) at 11, one of 900 at 75, then
// silence to the end (sample 84).
SampleStore Pulses() {
  std::vector<uint8_t> samples{200, 200, 128, 139, 128, 150, 150, 150, 128, 128, 128};
  samples.insert(samples.end(), 60, 200);
  samples.insert(samples.end(), 4, 100);
  samples.insert(samples.end(), {180, 180, 180, 180, 180});
  samples.insert(samples.end(), 5, 128);
  return StoreOf(samples);
}

TEST(GoTo, SelectsTheFirstPulseNearTheTarget) {
  const struct {
    const char* name;
    int32_t target;
    bool found;
    int32_t start, end;
  } cases[] = {
      {"the pulse at sample 0 leaves SelStart 0", 400, true, 0, 5},
      {"within 100 above", 549, true, 5, 11},
      {"the first match wins", 425, true, 0, 5},
      {"too large to be a pulse", 12000, false, 84, 85},
      {"a pulse after a large one", 900, true, 75, 84},
      {"no match: one past the last sample", 700, false, 84, 85},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GoToResult result = Go_to(Pulses(), c.target, 140);
    EXPECT_EQ(result.Found, c.found);
    EXPECT_EQ(result.SelStart, c.start);
    EXPECT_EQ(result.SelEnd, c.end);
  }
}

TEST(GoTo, TheLastSampleEndsARun) {
  const GoToResult result =
      Go_to(StoreOf({128, 150, 150, 200}), 300, 140);  // 200 is the last sample: read as 0
  EXPECT_TRUE(result.Found);
  EXPECT_EQ(result.SelStart, 1);
  EXPECT_EQ(result.SelEnd, 4);
}

}  // namespace
}  // namespace morvandell
