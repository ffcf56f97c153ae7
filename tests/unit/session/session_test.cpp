/*
 * Drives a Session from end to end. Each test writes a synthetic tape recording as a WAV file into
 * its own ScratchDir, then loads it. It then decodes it into a block list, edits the samples or
 * the blocks, and steps through Undo and Redo. Finally it saves or exports. Helpers build the
 * recordings and reduce the block list to "name verdict" strings, which are compared with
 * kDecoded. Every test calls Load before Decode, Edit or EditBlock. The later tests check that
 * refused or stopped operations leave samples, blocks, block files, settings and the undo history
 * as they were.
 */
#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/wav_writer.h"
#include "blocks/block_texts.h"
#include "editing/signal_filters.h"
#include "tests/support/sound_files.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using audio_test::ScratchDir;
using Bytes = std::vector<uint8_t>;

// The two block bodies that every tape written here carries; kDecoded and the export and file
// checks compare against them.
const Bytes kHeader = testing::HeaderBody("PROGRAM   ", 5);
const Bytes kData = testing::TapBody(0xFF, {10, 20, 30, 40, 50});

// A header and a data block as the ROM saves them.
Bytes TapeSamples(int amplitude = 100) {
  // The leading silence means the first block is preceded by an entry of its own, which the tests
  // at the header position minus one rely on.
  testing::SquareTape tape(amplitude);
  tape.Silence(5000);
  tape.Block(kHeader, 11025);
  tape.Block(kData, 11025);
  return tape.samples();
}

// A failed write is reported through EXPECT_TRUE, but the path is still returned; the caller's
// Load on it then fails.
std::string WriteTape(const ScratchDir& dir, const std::string& name = "tape.wav") {
  const std::string path = dir / name;
  EXPECT_TRUE(Save_Wav(TapeSamples(), path));
  return path;
}

// The names and verdicts of the data entries, in order.
std::vector<std::string> DataEntries(const BlockList& list) {
  // Only data entries are kept, so silences and other entries in the list do not affect the
  // comparison.
  std::vector<std::string> entries;
  for (const BlockEntry& entry : list)
    if (entry.IsData()) entries.push_back(NameText(entry) + " " + CheckText(entry.Check));
  return entries;
}

// A stereo recording whose louder left channel holds only 50 Hz hum at full scale and whose
// right channel holds the tape; its path, empty when it could not be written.
std::string WriteHumAndTape(const ScratchDir& dir) {
  // The tape is made quieter (amplitude 60) so the hum channel is the louder one.
  const Bytes tape = TapeSamples(60);
  std::vector<float> frames;
  for (size_t i = 0; i < tape.size(); ++i) {
    // The sign flips every 220 frames, giving a square wave with a 440-frame period at ±0.95. That
    // is near full scale, well above the tape.
    frames.push_back((i / 220) % 2 ? 0.95f : -0.95f);
    // Maps an unsigned 8-bit sample around 128 into the float range; for example, 188 becomes
    // 60/128, about 0.47.
    frames.push_back(static_cast<float>(tape[i] - 128) / 128.0f);
  }
  const std::string path = dir / "stereo.wav";
  const bool written =
      audio_test::WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, kStoreRate, 2, frames);
  // An empty path tells the caller that writing failed; callers assert that it is not empty.
  return written ? path : std::string();
}

// The DataEntries result for a correctly decoded tape holding kHeader and kData.
const std::vector<std::string> kDecoded = {"Header of \"PROGRAM   \" OK", "Spectrum data bloc. OK"};

// Positions are 1-based, as At is called with 1 to size(). nth counts down only on data entries,
// because && stops before nth-- otherwise. So nth 0 gives the first data entry. The result is 0,
// not a valid position, when there are too few.
size_t PositionOfData(const BlockList& list, size_t nth) {
  for (size_t position = 1; position <= list.size(); ++position)
    if (list.At(position)->IsData() && nth-- == 0) return position;
  return 0;
}

TEST(Session, LoadReplacesTheRecordingAndAFailedLoadKeepsIt) {
  const ScratchDir dir;
  Session session;
  ASSERT_TRUE(session.Load(WriteTape(dir)));
  ASSERT_TRUE(session.Decode({}));
  session.Select(SampleRange{10, 20});
  // This silence edit gives the session an undo step, so the test can check that a failed load
  // keeps it.
  ASSERT_TRUE(session.Edit({.Kind = EditKind::Silence, .Range = {10, 20}}));
  const size_t samples = session.Store().WaveData.size();

  // A load that fails leaves the recording and its undo history in place.
  EXPECT_FALSE(session.Load(dir / "missing.wav"));
  EXPECT_EQ(session.Store().WaveData.size(), samples);
  EXPECT_TRUE(session.CanUndo());

  // A successful load starts afresh: no undo, no selection, no blocks, nothing unsaved.
  ASSERT_TRUE(session.Load(WriteTape(dir, "other.wav")));
  EXPECT_FALSE(session.CanUndo());
  EXPECT_FALSE(session.Selection());
  EXPECT_TRUE(session.Blocks().empty());
  EXPECT_FALSE(session.SamplesUnsaved());
}

TEST(Session, DecodeChoosesTheLevelsLeftOpenAndSaysWhich) {
  const ScratchDir dir;
  Session session;
  ASSERT_TRUE(session.Load(WriteTape(dir)));
  const Result<DecodeReport> report = session.Decode({});
  ASSERT_TRUE(report) << report.error().message;
  EXPECT_EQ(DataEntries(session.Blocks()), kDecoded);
  // No levels were given in the request, so the report says the decoder chose them.
  EXPECT_TRUE(report.value().LevelsChosen);
  EXPECT_TRUE(report.value().Trigger);
  EXPECT_EQ(report.value().Channel, "mono");

  // A level given is used as it is; a measuring run writes no block file.
  const Result<DecodeReport> measured =
      session.Decode({.Mode = ConvertMode::MeasureOnly, .Threshold = 150});
  ASSERT_TRUE(measured);
  EXPECT_EQ(measured.value().Threshold, 150);
  // A MeasureOnly run lists entries without writing block files.
  EXPECT_TRUE(session.BlocksWithFiles().empty());
  // HighestIndex()+1 is one past the last sample, so this range must be refused.
  EXPECT_FALSE(session.Decode({.Range = SampleRange{1, session.Store().HighestIndex() + 1}}))
      << "a range past the recording";
}

// The louder channel holds only hum: the decoding tries the other one and keeps it, samples too.
TEST(Session, StereoDecodingKeepsTheChannelThatDecodes) {
  const ScratchDir dir;
  const std::string path = WriteHumAndTape(dir);
  ASSERT_FALSE(path.empty());
  Session session;
  ASSERT_TRUE(session.Load(path));
  // The recording loads from its louder channel, which holds only the hum.
  ASSERT_EQ(session.Store().Info.ChannelText, "stereo (left)");
  // ChannelByDecoding lets the decoder try the other channel when the loaded one fails to decode.
  const Result<DecodeReport> report = session.Decode({.ChannelByDecoding = true});
  ASSERT_TRUE(report) << report.error().message;
  EXPECT_EQ(report.value().Channel, "right");
  EXPECT_EQ(DataEntries(session.Blocks()), kDecoded);
  // The store now holds the right channel's samples, not only the report.
  EXPECT_EQ(session.Store().Info.ChannelText, "stereo (right)");
  Warnings warnings;
  EXPECT_TRUE(session.ExportImage(dir / "out.tap", warnings));
}

// A program dubbed after a louder one, 5 dB under it: the automatic threshold takes its waves
// for the hiss of the louder one and lists it as one long silence, which is then decoded with
// its own threshold.
TEST(Session, AQuieterProgramAfterALouderOneIsDecodedToo) {
  const Bytes header = testing::HeaderBody("SECOND    ", 3);
  const Bytes data = testing::TapBody(0xFF, {7, 8, 9});
  Bytes samples = testing::DubbedProgram(kHeader, kData, 1, 1, 7);
  // This is the second, quieter program, appended directly after the louder one.
  const Bytes quiet = testing::DubbedProgram(header, data, -0.562, 0.99, 9);
  samples.insert(samples.end(), quiet.begin(), quiet.end());
  const ScratchDir dir;
  ASSERT_TRUE(Save_Wav(samples, dir / "two.wav"));
  Session session;
  ASSERT_TRUE(session.Load(dir / "two.wav"));

  const Result<DecodeReport> report = session.Decode({});
  ASSERT_TRUE(report) << report.error().message;
  // The chosen threshold lies above every sample of the quiet program. So the first pass could
  // only have seen it as silence, and it must have been decoded by the second pass.
  EXPECT_GT(report.value().Threshold, *std::max_element(quiet.begin(), quiet.end()));
  // No sound was left unread: the long silence was fully decoded.
  EXPECT_EQ(report.value().UnreadSounds, 0);
  EXPECT_EQ(DataEntries(session.Blocks()),
            (std::vector<std::string>{"Header of \"PROGRAM   \" OK", "Spectrum data bloc. OK",
                                      "Header of \"SECOND    \" OK", "Spectrum data bloc. OK"}));
  std::vector<Bytes> blocks;
  // Each block file is read back from the folder by its entry's key.
  for (const BlockEntry* entry : session.BlocksWithFiles())
    blocks.push_back(session.Folder()->Read(entry->Key).value());
  EXPECT_EQ(blocks, (std::vector<Bytes>{kHeader, kData, header, data}));
}

// Each pencil stroke is one step; strokes survive Undo and Redo into the saved recording.
TEST(Session, PencilStrokesAreUndoStepsAndAllReachTheSavedFile) {
  const ScratchDir dir;
  Session session;
  ASSERT_TRUE(session.Load(WriteTape(dir)));
  // A stroke is three pencil edits at consecutive samples. Only the first starts a step; the other
  // two set JoinsStep.
  const auto stroke = [&](int64_t from, int value) {
    for (int64_t at = from; at < from + 3; ++at)
      ASSERT_TRUE(session.Edit(
          {.Kind = EditKind::Pencil, .At = at, .Value = value, .JoinsStep = at != from}));
  };
  stroke(100, 1);
  stroke(200, 2);
  ASSERT_TRUE(session.Undo());
  // Undo reverts the whole second stroke, giving back the loaded value 128 at sample 200. The
  // first stroke's value at 102 stays.
  EXPECT_EQ(session.Store().WaveData[200], 128) << "Undo reverts the second stroke only";
  EXPECT_EQ(session.Store().WaveData[102], 1);
  ASSERT_TRUE(session.Redo());
  // A new stroke after Redo adds a third step.
  stroke(300, 3);
  const std::string saved = dir / "saved.wav";
  ASSERT_TRUE(session.SaveRecording(saved));
  // Saving clears the unsaved flag for the samples.
  EXPECT_FALSE(session.SamplesUnsaved());

  Session reloaded;
  ASSERT_TRUE(reloaded.Load(saved));
  // Reloading the file proves that all three strokes, including the redone one, were written.
  for (const auto& [at, value] : {std::pair{102, 1}, {202, 2}, {302, 3}})
    EXPECT_EQ(reloaded.Store().WaveData[at], value) << at;
}

// A re-measure after an edit throws the decoded list away; Undo brings it back with its files.
TEST(Session, UndoRestoresTheDecodedListAndItsBlockFiles) {
  const ScratchDir dir;
  Session session;
  ASSERT_TRUE(session.Load(WriteTape(dir)));
  ASSERT_TRUE(session.Decode({}));
  ASSERT_TRUE(session.Edit({.Kind = EditKind::Silence, .Range = {10, 20}}));
  // A MeasureOnly run after the edit replaces the decoded list.
  ASSERT_TRUE(session.Decode({.Mode = ConvertMode::MeasureOnly, .Threshold = 140}));
  // This makes sure the list really changed, so that the Undo check below tests something.
  ASSERT_NE(DataEntries(session.Blocks()), kDecoded);

  const Result<Changes> undone = session.Undo();
  ASSERT_TRUE(undone);
  // Changes.Blocks reports that Undo replaced the block list.
  EXPECT_TRUE(undone.value().Blocks);
  EXPECT_EQ(DataEntries(session.Blocks()), kDecoded);
  Warnings warnings;
  ASSERT_TRUE(session.ExportImage(dir / "undone.tap", warnings));
  // The expected TAP file: each body is preceded by its two-byte little-endian length. Both bodies
  // are under 256 bytes, so each high byte is 0.
  Bytes expected{static_cast<uint8_t>(kHeader.size()), 0};
  expected.insert(expected.end(), kHeader.begin(), kHeader.end());
  expected.push_back(static_cast<uint8_t>(kData.size()));
  expected.push_back(0);
  expected.insert(expected.end(), kData.begin(), kData.end());
  EXPECT_EQ(audio_test::ReadBytes(dir / "undone.tap"), expected);

  ASSERT_TRUE(session.Redo());
  // Redo reapplies the measuring step.
  EXPECT_NE(DataEntries(session.Blocks()), kDecoded) << "Redo brings the measuring back";
}

TEST(Session, RefusedEditsChangeNothing) {
  const ScratchDir dir;
  Session session;
  ASSERT_TRUE(session.Load(WriteTape(dir)));
  const Bytes before = session.Store().WaveData;
  const int64_t past = session.Store().HighestIndex() + 1;
  // In order, these are refused: a cut ending past the recording; a silence starting before sample
  // 0; an inverted azimuth range; an insert answer that is not a number; and a filter edit naming
  // no filter.
  const EditRequest refused[] = {
      {.Kind = EditKind::Cut, .Range = {5, past}},
      {.Kind = EditKind::Silence, .Range = {-1, 4}},
      {.Kind = EditKind::Azimuth, .Range = {9, 3}},
      {.Kind = EditKind::InsertSilence, .Range = {5, 5}, .Answer = "12abc"},
      {.Kind = EditKind::Filter},
  };
  for (const EditRequest& edit : refused)
    EXPECT_FALSE(session.Edit(edit)) << static_cast<int>(edit.Kind);
  // An empty answer counts as cancelled: the edit succeeds but reports no change.
  const Result<Changes> nothing =
      session.Edit({.Kind = EditKind::InsertSilence, .Range = {5, 5}, .Answer = ""});
  ASSERT_TRUE(nothing) << "a cancelled answer inserts nothing";
  EXPECT_FALSE(nothing.value().Any());
  EXPECT_EQ(session.Store().WaveData, before);
  // Neither the refused edits nor the cancelled one took an undo step.
  EXPECT_FALSE(session.CanUndo());
  EXPECT_FALSE(session.SamplesUnsaved());

  const Result<Changes> cut = session.Edit({.Kind = EditKind::Cut, .Range = {5, 15}});
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut.value().Length);
  // Cutting 5..15 removes 15-5 = 10 samples, so the range's end is not included.
  EXPECT_EQ(session.Store().WaveData.size(), before.size() - 10);
  // After the cut, the selection collapses to the cut point.
  EXPECT_EQ(session.Selection(), (SampleRange{5, 5}));
}

// "Invert bits." changes the bytes: the entry is checked and named from them again.
TEST(Session, InvertedBlocksAreCheckedAndNamedAgain) {
  const ScratchDir dir;
  Session session;
  ASSERT_TRUE(session.Load(WriteTape(dir)));
  ASSERT_TRUE(session.Decode({}));
  const size_t header = PositionOfData(session.Blocks(), 0);
  const BlockEdit invert{.Kind = BlockEditKind::Invert, .Position = header};
  ASSERT_TRUE(session.EditBlock(invert));
  EXPECT_TRUE(session.BlocksUnsaved());
  const BlockEntry& entry = *session.Blocks().At(header);
  // The inverted bytes no longer pass the block's check.
  EXPECT_EQ(CheckText(entry.Check), std::string("BAD"));
  EXPECT_NE(NameText(entry).find("Header of"), std::string::npos);
  // The name is read again from the inverted bytes: it still reads as a header, but no longer as
  // "PROGRAM".
  EXPECT_EQ(NameText(entry).find("PROGRAM"), std::string::npos) << NameText(entry);

  // Inverting again gives back the bytes as decoded, with their verdict and name.
  ASSERT_TRUE(session.EditBlock(invert));
  EXPECT_EQ(DataEntries(session.Blocks()), kDecoded) << "inverted twice: the block as decoded";
  // header - 1 is the silence before the header, which has no bytes to invert.
  EXPECT_FALSE(session.EditBlock({.Kind = BlockEditKind::Invert, .Position = header - 1}))
      << "a silence has no bytes";
}

// Each block edit is an undo step: Undo gives back the entries and the bytes of the block files.
TEST(Session, BlockEditsAreUndoSteps) {
  const ScratchDir dir;
  Session session;
  ASSERT_TRUE(session.Load(WriteTape(dir)));
  ASSERT_TRUE(session.Decode({}));
  const size_t header = PositionOfData(session.Blocks(), 0);
  const size_t entries = session.Blocks().size();
  ASSERT_TRUE(session.EditBlock({.Kind = BlockEditKind::Invert, .Position = header}));
  ASSERT_TRUE(session.EditBlock({.Kind = BlockEditKind::Delete, .Position = header}));
  ASSERT_EQ(session.Blocks().size(), entries - 1);
  // After the delete, the first data entry is the former data block. This refused edit must take
  // no step, so the next Undo still reverts the delete.
  EXPECT_FALSE(session.EditBlock(
      {.Kind = BlockEditKind::SetPause, .Position = PositionOfData(session.Blocks(), 0)}))
      << "a refused edit takes no step";

  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(session.Blocks().size(), entries);
  // The first Undo brings back the deleted header, still inverted.
  EXPECT_EQ(CheckText(session.Blocks().At(header)->Check), std::string("BAD"));
  ASSERT_TRUE(session.Undo());
  // The second Undo reverts the invert as well.
  EXPECT_EQ(DataEntries(session.Blocks()), kDecoded);
  Warnings warnings;
  // Exporting here checks that the block files were restored along with the entries.
  ASSERT_TRUE(session.ExportImage(dir / "undone.tap", warnings));
  ASSERT_TRUE(session.Redo());
  // Redo reapplies only the invert, the older of the two undone steps.
  EXPECT_EQ(CheckText(session.Blocks().At(header)->Check), std::string("BAD"));
}

// Edits that join a step taken on purpose go back together, by Undo or by RevertToStep; an edit
// that does not join takes a step of its own.
TEST(Session, EditsJoinTheStepTakenForThem) {
  const ScratchDir dir;
  Session session;
  ASSERT_TRUE(session.Load(WriteTape(dir)));
  const Bytes loaded = session.Store().WaveData;
  // An explicit step that later edits with JoinsStep attach to.
  ASSERT_TRUE(session.TakeStep());
  EXPECT_FALSE(session.SamplesUnsaved()) << "a step alone changes nothing";
  const EditRequest expand{
      .Kind = EditKind::Expand, .Range = {5000, 20000}, .Coefficient = 1, .JoinsStep = true};
  // Both expand edits join the step taken above, so together they form one step.
  ASSERT_TRUE(session.Edit(expand));
  ASSERT_TRUE(session.Edit(expand));
  ASSERT_NE(session.Store().WaveData, loaded);
  // RevertToStep goes back to the recording as it was when the step was taken.
  ASSERT_TRUE(session.RevertToStep());
  EXPECT_EQ(session.Store().WaveData, loaded);
  ASSERT_TRUE(session.Edit(expand));
  // After the revert, a joining edit still goes back with one Undo to the loaded samples.
  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(session.Store().WaveData, loaded);

  ASSERT_TRUE(session.Redo());
  const Bytes expanded = session.Store().WaveData;
  // This silence does not set JoinsStep, so it takes a step of its own; Undo then returns only to
  // the expanded samples.
  ASSERT_TRUE(session.Edit({.Kind = EditKind::Silence, .Range = {10, 20}}));
  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(session.Store().WaveData, expanded) << "the silence took a step of its own";
}

// Every filter reports its way to the end, and a filter stopped part way leaves the samples,
// the block list and the undo history (a pending redo included) as they were.
TEST(Session, StoppedFiltersChangeNothing) {
  const ScratchDir dir;
  Session session;
  ASSERT_TRUE(session.Load(WriteTape(dir)));
  ASSERT_TRUE(session.Decode({}));
  ASSERT_TRUE(session.Edit({.Kind = EditKind::Silence, .Range = {10, 20}}));
  ASSERT_TRUE(session.Undo());
  const Bytes before = session.Store().WaveData;
  // The range leaves 100 samples untouched at each end of the recording.
  const SampleRange range{100, static_cast<int64_t>(before.size()) - 100};

  for (const SignalFilter* filter : RegisteredFilters()) {
    SCOPED_TRACE(std::string(filter->CliName));
    std::vector<double> reports;
    // Returning false asks the filter to stop; this happens at the first report of 0.3 or more.
    const Progress stop_at_a_third([&](double fraction) {
      reports.push_back(fraction);
      return fraction < 0.3;
    });
    const Result<Changes> stopped =
        session.Edit({.Kind = EditKind::Filter, .Range = range, .Filter = filter}, stop_at_a_third);
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error().kind, ErrorKind::Cancelled);
    // The last report must stay under 0.5, showing the filter stopped soon after being asked.
    EXPECT_LT(reports.back(), 0.5) << "the filter went on after being told to stop";
    EXPECT_EQ(session.Store().WaveData, before);
    EXPECT_EQ(DataEntries(session.Blocks()), kDecoded);
    EXPECT_TRUE(session.CanUndo());
    // The Undo at the start left a pending redo, and a stopped filter must not discard it.
    EXPECT_TRUE(session.CanRedo());

    Bytes expected = before;
    // The expected result comes from applying the filter directly to a copy with default progress.
    ASSERT_TRUE(filter->Apply(expected, range, {}));
    reports.clear();
    const Progress to_the_end([&](double fraction) {
      reports.push_back(fraction);
      return true;
    });
    ASSERT_TRUE(
        session.Edit({.Kind = EditKind::Filter, .Range = range, .Filter = filter}, to_the_end));
    EXPECT_EQ(session.Store().WaveData, expected);
    // Reports must never decrease, and there must be at least ten of them.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_GE(reports.size(), 10u);
    // A completed filter is a new edit, so it drops the pending redo.
    EXPECT_FALSE(session.CanRedo());
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(session.Store().WaveData, before);
  }
}

// What a stopped decoding must leave as it was.
struct Observed {
  Bytes samples;
  std::string channel;
  std::vector<std::string> entries;
  size_t entry_count = 0;
  std::vector<Bytes> files;
  int32_t ignore = 0;
  bool can_undo = false;
  bool can_redo = false;
  bool blocks_unsaved = false;
};

// Captures everything a stopped decoding must not change, including each block file's bytes read
// back from the folder.
Observed Observe(const Session& session) {
  Observed seen{session.Store().WaveData,
                session.Store().Info.ChannelText,
                DataEntries(session.Blocks()),
                session.Blocks().size(),
                {},
                session.Settings().IgnoreLevel,
                session.CanUndo(),
                session.CanRedo(),
                session.BlocksUnsaved()};
  for (const BlockEntry* entry : session.BlocksWithFiles())
    seen.files.push_back(session.Folder()->Read(entry->Key).value());
  return seen;
}

void ExpectUnchanged(const Observed& seen, const Observed& before) {
  // The vectors are compared with == inside EXPECT_TRUE, so a failure prints a short message
  // rather than both large vectors.
  EXPECT_TRUE(seen.samples == before.samples) << "the samples changed";
  EXPECT_EQ(seen.channel, before.channel);
  EXPECT_EQ(seen.entries, before.entries);
  EXPECT_EQ(seen.entry_count, before.entry_count);
  EXPECT_TRUE(seen.files == before.files) << "the block files changed";
  EXPECT_EQ(seen.ignore, before.ignore);
  EXPECT_EQ(seen.can_undo, before.can_undo);
  EXPECT_EQ(seen.can_redo, before.can_redo);
  EXPECT_EQ(seen.blocks_unsaved, before.blocks_unsaved);
}

// Stopped at each of its reports in turn, a decoding leaves the session as it was, until one
// runs to the end: a mono tape decoded and conditioned over an edited, decoded recording, and a
// stereo tape whose louder channel holds only hum, so that the other channels are tried.
TEST(Session, StoppedDecodingsChangeNothing) {
  const ScratchDir dir;
  const std::string stereo = WriteHumAndTape(dir);
  ASSERT_FALSE(stereo.empty());

  struct Case {
    const char* name;
    std::string path;
    bool decoded_first;  // decoded and edited before the stopped decodings
    DecodeRequest request;
  };
  const Case cases[] = {
      {"mono, conditioned", WriteTape(dir), true, {.Condition = ConditionMode::On}},
      {"stereo, channels tried", stereo, false, {.ChannelByDecoding = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    ASSERT_TRUE(session.Load(c.path));
    if (c.decoded_first) {
      ASSERT_TRUE(session.Decode({}));
      ASSERT_TRUE(session.Edit({.Kind = EditKind::Silence, .Range = {10, 20}}));
      // A changed setting lets Observe check that a stopped decoding does not reset settings.
      session.SetSettings({.IgnoreLevel = 3});
    }
    const Observed before = Observe(session);
    std::vector<double> reports;
    // Each run stops at report number stop_at: the callback returns false once the count reaches
    // it (stop_at 1 stops at the first report). The loop ends when a run completes.
    for (size_t stop_at = 1;; ++stop_at) {
      reports.clear();
      const Progress stop([&](double fraction) {
        reports.push_back(fraction);
        return reports.size() < stop_at;
      });
      const Result<DecodeReport> decoded = session.Decode(c.request, stop);
      if (decoded) {
        // Completing only at stop_at 3 or later means at least two earlier runs were stopped part
        // way.
        EXPECT_GE(stop_at, 3u) << "too few steps reported";
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
        EXPECT_EQ(DataEntries(session.Blocks()), kDecoded);
        break;
      }
      SCOPED_TRACE("stopped at report " + std::to_string(stop_at));
      ASSERT_EQ(decoded.error().kind, ErrorKind::Cancelled) << decoded.error().message;
      // Exactly stop_at reports show that nothing was reported after the refusal.
      EXPECT_EQ(reports.size(), stop_at) << "the decoding went on after being told to stop";
      // Every stopped run is compared with the state from before the first run.
      ExpectUnchanged(Observe(session), before);
    }
  }
}

}  // namespace
}  // namespace morvandell
