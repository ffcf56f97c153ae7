// "Cut Selection.", "Set to Silence." and "Add a Silence." on small recordings.
#include "editing/selection_edits.h"

#include <gtest/gtest.h>

#include "editing/scroll_position.h"
#include "tests/unit/editing/store_fixture.h"

namespace morvandell {
namespace {

using editing_test::NoSampleMarked;
using editing_test::Numbered;
using editing_test::StoreOf;

struct CutCase {
  const char* name;
  int32_t start, end;
  bool cut;
  size_t length;  // after the command
};

TEST(CutSelection, RemovesFromStartUpToEnd) {
  const CutCase cases[] = {
      {"100..150", 100, 150, true, 950},
      {"one point", 100, 100, true, 1000},
      {"end one past the last sample", 900, 1000, true, 900},
      {"no start", 0, 150, false, 1000},
      {"no end", 100, 0, false, 1000},
      {"inverted", 150, 100, false, 1000},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    SampleStore store = StoreOf(Numbered(1000));
    store.ErrorMarks.assign(1000, -1);
    store.SelStart = c.start;
    store.SelEnd = c.end;
    const Result<bool> cut = CutSelection(store);
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(cut.value(), c.cut);
    EXPECT_EQ(store.UndoData.Latest(), Numbered(1000)) << "the snapshot is taken in every case";
    ASSERT_EQ(store.WaveData.size(), c.length);
    if (!c.cut) {
      EXPECT_EQ(store.WaveData, Numbered(1000));
      EXPECT_EQ(store.SelEnd, c.end);
      continue;
    }
    // The sample at SelEnd lands at SelStart; everything after it follows.
    const std::vector<uint8_t> old = Numbered(1000);
    for (size_t i = 0; i < c.length; ++i) {
      const size_t from = i < size_t(c.start) ? i : i - c.start + c.end;
      ASSERT_EQ(store.WaveData[i], old[from]) << "new sample " << i;
    }
    EXPECT_EQ(store.SelEnd, c.start);
    EXPECT_TRUE(NoSampleMarked(store));
    EXPECT_DOUBLE_EQ(store.ScrollRatio, (c.length - 1) / 32767.0);
  }
}

TEST(SetToSilence, SilencesTheSelectionWithinTheRecording) {
  struct Case {
    const char* name;
    int32_t start, end;
    int32_t first_silent, last_silent;  // last_silent < first_silent: none
    int32_t end_after;
  };
  const Case cases[] = {
      {"10..20", 10, 20, 10, 20, 20},
      {"one sample", 30, 30, 30, 30, 30},
      {"end past the last sample", 95, 500, 95, 99, 99},
      {"inverted", 20, 10, 1, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleStore store = StoreOf(Numbered(100));
    store.ErrorMarks[50] = -1;
    store.SelStart = c.start;
    store.SelEnd = c.end;
    ASSERT_TRUE(SetToSilence(store));
    for (int32_t i = 0; i < 100; ++i) {
      const bool silent = i >= c.first_silent && i <= c.last_silent;
      ASSERT_EQ(store.WaveData[i], silent ? 128 : Numbered(100)[i]) << "sample " << i;
    }
    EXPECT_EQ(store.SelEnd, c.end_after);
    EXPECT_EQ(store.ErrorMarks[50], -1) << "the length did not change: the marks stay";
    EXPECT_EQ(store.UndoData.Latest(), Numbered(100));
  }
}

TEST(AddSilence, InsertsBeforeTheSampleAtSelStart) {
  struct Case {
    const char* name;
    int32_t start;
    const char* answer;
    int32_t at;  // where the silence goes
    int64_t inserted;
  };
  const Case cases[] = {
      {"1000 ms at 10", 10, "1000", 10, 22050},
      {"1.5 ms", 10, "1.5", 10, 33},
      {"start past the end", 500, "1", 99, 22},
      {"half a millisecond", 10, "0.5", 10, 0},
      {"letters", 10, "abc", 10, 0},
      {"cancelled", 10, "", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleStore store = StoreOf(Numbered(100));
    store.ErrorMarks.assign(100, -1);
    store.SelStart = c.start;
    store.SelEnd = 60;
    const Result<int64_t> inserted = AddSilence(store, c.answer);
    ASSERT_TRUE(inserted.ok()) << inserted.error().message;
    EXPECT_EQ(inserted.value(), c.inserted);
    EXPECT_EQ(store.SelStart, c.at);
    EXPECT_EQ(store.SelEnd, c.at) << "the selection collapses, also when nothing is inserted";
    EXPECT_EQ(store.UndoData.Latest(), Numbered(100));
    std::vector<uint8_t> expected = Numbered(100);
    expected.insert(expected.begin() + c.at, static_cast<size_t>(c.inserted), 128);
    EXPECT_EQ(store.WaveData, expected);
    if (c.inserted == 0) continue;
    EXPECT_TRUE(NoSampleMarked(store));
    EXPECT_DOUBLE_EQ(store.ScrollRatio, (expected.size() - 1) / 32767.0);
  }
}

TEST(AddSilence, ARefusedAnswerChangesNoSample) {
  for (const char* answer : {"12abc", "1e9", "99999999999"}) {
    SCOPED_TRACE(answer);
    SampleStore store = StoreOf(Numbered(100));
    store.SelStart = 10;
    const Result<int64_t> inserted = AddSilence(store, answer);
    ASSERT_FALSE(inserted.ok());
    EXPECT_NE(inserted.error().message.find(answer), std::string::npos) << inserted.error().message;
    EXPECT_EQ(store.WaveData, Numbered(100));
    EXPECT_EQ(store.ErrorMarks.size(), 100u);
  }
}

}  // namespace
}  // namespace morvandell
