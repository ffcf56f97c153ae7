// Cutting, silencing and inserting silence on ranges of small recordings.
#include "editing/selection_edits.h"

#include <gtest/gtest.h>

#include "tests/unit/editing/store_fixture.h"

namespace morvandell {
namespace {

using editing_test::NoSampleMarked;
using editing_test::Numbered;
using editing_test::StoreOf;

// A cut keeps the sample at `last`. For 100..150, old samples 100..149 go, leaving 950. A
// one-point cut removes nothing and still succeeds. An end at or past the length drops everything
// from `first` on, leaving 900. A negative start or an inverted range is refused and leaves the
// recording unchanged.
TEST(CutRange, RemovesFromFirstUpToLast) {
  const struct {
    const char* name;
    int64_t first, last;
    bool cut;
    size_t length;  // after the command
  } cases[] = {
      {"100..150", 100, 150, true, 950},
      {"one point", 100, 100, true, 1000},
      {"end one past the last sample", 900, 1000, true, 900},
      {"end far past the recording", 900, 5000, true, 900},
      {"start before the recording", -1, 150, false, 1000},
      {"inverted", 150, 100, false, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SampleStore store = StoreOf(Numbered(1000));
    // Every sample is marked first, so that NoSampleMarked at the end can show that a successful
    // cut leaves no marks behind.
    store.ErrorMarks.assign(1000, -1);
    EXPECT_EQ(CutRange(store, {c.first, c.last}), c.cut);
    ASSERT_EQ(store.WaveData.size(), c.length);
    if (!c.cut) {
      EXPECT_EQ(store.WaveData, Numbered(1000));
      continue;
    }
    // The sample at `last` lands at `first`; everything after it follows.
    const std::vector<uint8_t> old = Numbered(1000);
    for (size_t i = 0; i < c.length; ++i) {
      // New indexes before `first` keep their samples. Later ones come from old index i - first +
      // last, so with 100..150 new index 100 holds old sample 150.
      const size_t from = i < size_t(c.first) ? i : i - c.first + c.last;
      ASSERT_EQ(store.WaveData[i], old[from]) << "new sample " << i;
    }
    EXPECT_TRUE(NoSampleMarked(store));
  }
}

// Silencing writes 128 over first..last, clipped to the recording: 95..500 silences 95..99. An
// inverted range silences nothing.
TEST(SilenceRange, SilencesTheRangeWithinTheRecording) {
  const struct {
    const char* name;
    int64_t first, last;
    int64_t first_silent, last_silent;  // last_silent < first_silent: none
  } cases[] = {
      {"10..20", 10, 20, 10, 20},
      {"one sample", 30, 30, 30, 30},
      {"end past the last sample", 95, 500, 95, 99},
      {"inverted", 20, 10, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SampleStore store = StoreOf(Numbered(100));
    store.ErrorMarks[50] = -1;
    SilenceRange(store, {c.first, c.last});
    for (int64_t i = 0; i < 100; ++i) {
      const bool silent = i >= c.first_silent && i <= c.last_silent;
      ASSERT_EQ(store.WaveData[i], silent ? 128 : Numbered(100)[i]) << "sample " << i;
    }
    EXPECT_EQ(store.ErrorMarks[50], -1) << "the length did not change: the marks stay";
  }
}

// Answers are milliseconds at 22050 samples a second, truncated: 1.5 ms gives 33. An insertion
// point past the end puts the silence before the last sample, at 99. Answers of half a
// millisecond, letters or an empty string succeed and insert nothing.
TEST(InsertSilence, InsertsBeforeTheSampleAt) {
  const struct {
    const char* name;
    int64_t at;
    const char* answer;
    int64_t where;  // where the silence goes
    int64_t inserted;
  } cases[] = {
      {"1000 ms at 10", 10, "1000", 10, 22050},
      {"1.5 ms", 10, "1.5", 10, 33},
      {"past the end", 500, "1", 99, 22},
      {"half a millisecond", 10, "0.5", 10, 0},
      {"letters", 10, "abc", 10, 0},
      {"cancelled", 10, "", 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SampleStore store = StoreOf(Numbered(100));
    // The marks are checked only when samples were actually inserted.
    store.ErrorMarks.assign(100, -1);
    const Result<int64_t> inserted = InsertSilence(store, c.at, c.answer);
    ASSERT_TRUE(inserted.ok()) << inserted.error().message;
    EXPECT_EQ(inserted.value(), c.inserted);
    std::vector<uint8_t> expected = Numbered(100);
    expected.insert(expected.begin() + c.where, static_cast<size_t>(c.inserted), 128);
    EXPECT_EQ(store.WaveData, expected);
    if (c.inserted > 0) {
      EXPECT_TRUE(NoSampleMarked(store));
    }
  }
}

TEST(InsertSilence, ARefusedAnswerChangesNoSample) {
  // These are text with trailing letters, an exponent, and a length too large to fit. Each is
  // refused with the answer quoted in the message, and both the samples and the 100 marks stay
  // unchanged.
  for (const char* answer : {"12abc", "1e9", "99999999999"}) {
    SCOPED_TRACE(answer);
    SampleStore store = StoreOf(Numbered(100));
    const Result<int64_t> inserted = InsertSilence(store, 10, answer);
    ASSERT_FALSE(inserted.ok());
    EXPECT_NE(inserted.error().message.find(answer), std::string::npos) << inserted.error().message;
    EXPECT_EQ(store.WaveData, Numbered(100));
    EXPECT_EQ(store.ErrorMarks.size(), 100u);
  }
}

}  // namespace
}  // namespace morvandell
