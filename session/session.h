// One open recording and everything done to it: the samples, the undo history, the selection,
// the block list with its block folder and the decoder settings. Both front ends run their use
// cases through it, so a capability built here reaches the window and morvandell-cli alike.
//
// How a front end uses it: hold one Session per open recording. A command builds a request,
// calls one use case (Load, Decode, Edit, Undo, Redo, EditBlock, ExportImage, SaveRecording)
// and redraws what the returned Changes name; an error comes back as a value whose
// message can be shown as it is. The state is read through the const accessors (Store, Blocks,
// Folder, Selection, Settings). Edit is the only way to change the samples and takes the undo
// step itself: one request is one step ("Undo." reverts it, with the block list decoded since).
// The view's own state (first sample shown, zoom, scroll step) stays in the front end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "audio/channel_choice.h"
#include "audio/sample_store.h"
#include "audio/sound_decoding.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "blocks/image_format.h"
#include "blocks/tzx_writer.h"
#include "common/progress.h"
#include "common/result.h"
#include "common/sample_range.h"
#include "decoder/conditioned_decode.h"
#include "decoder/convert.h"
#include "decoder/tape_families.h"
#include "editing/signal_filter.h"
#include "editing/undo_history.h"
#include "session/block_edit.h"
#include "session/merge_takes.h"

namespace morvandell {

// What a use case changed, for the front end to redraw.
struct Changes {
  bool Samples = false;    // sample values (the waveform)
  bool Length = false;     // the number of samples (scroll range, time boxes)
  bool Blocks = false;     // the block list or its block files
  bool Selection = false;  // the selection
  bool Levels = false;     // threshold, trigger or ignore level, the level chart's pulses

  Changes& operator|=(const Changes& other);
  bool Any() const { return Samples || Length || Blocks || Selection || Levels; }
};

// A run of the decoder. Levels left empty are chosen as morvandell-cli chooses them.
struct DecodeRequest {
  ConvertMode Mode = ConvertMode::Decode;  // MeasureOnly: pulses and silences, no block file
  const TapeFamily* Family = &kSpectrumFamily;
  const ProgramDecoder* Program = nullptr;  // set: this decoder runs instead of the family
  std::optional<int32_t> Threshold = {};    // empty: chosen from the recording
  std::optional<int32_t> Trigger = {};      // Surfaces: empty is chosen by decoding
  std::optional<int32_t> Ignore = {};       // Surfaces: empty is chosen by decoding
  // The samples decoded; empty: the whole recording (a family that decodes selections only
  // then takes all of it, as "Select All." selects it).
  std::optional<SampleRange> Range = {};
  ConditionMode Condition = ConditionMode::Auto;  // Spectrum decodings only
  // A stretch of a Spectrum decoding with no block found in it keeps its pulses for a TZX
  // recording block; false: its entry has no block file and images leave it out.
  bool KeepUndecoded = true;
  // A stereo file whose loaded channel leaves a block BAD, or none OK, is loaded again with the
  // other channel and the mix; the channel with the most good checksums is kept.
  bool ChannelByDecoding = false;
};

// The threshold a decoding that leaves it open gets on `samples`.
int32_t ChosenThreshold(const DecodeRequest& request, std::span<const uint8_t> samples);

// What a decoding run used and gave.
struct DecodeReport {
  Changes Changed;
  int32_t Threshold = 0;
  std::optional<int32_t> Trigger;  // the levels a Surfaces decoding used
  std::optional<int32_t> Ignore;
  bool LevelsChosen = false;       // some level was left empty and chosen
  std::string Channel;             // "mono", "left", "right" or "mix"
  std::vector<int32_t> PulseList;  // the level chart's pulses, when ChartRedrawn
  bool ChartRedrawn = false;
  int32_t ChartMax = 0;
  morvandell::Warnings Warnings;  // steps that failed and were passed over
  // A block file that could not be written: the list shows a block no image can hold.
  Status BlockFiles;
  // Stretches of sound above the noise floor that the threshold called silence and in which no
  // block was found: recording entries, each named in Warnings (decoder/loud_silence_decode.h).
  int UnreadSounds = 0;
};

// The edits of the samples, one undo step each.
enum class EditKind {
  Cut,            // removes Range.First .. Range.Last - 1 ("Cut Selection.")
  Silence,        // Range set to silence ("Set to Silence.")
  InsertSilence,  // Answer milliseconds of silence before Range.First ("Add a Silence.")
  Azimuth,        // Range centred on the silence level ("Adjust azimut.")
  Filter,         // Filter over the recording, or over Range when it takes one
  Expand,         // Range amplified by 1 + 2 x Coefficient ("Expand selected waves.")
  Mute,           // Range.First + 1 .. Range.Last muted where the level lies in the band
  Rebuild,        // pulses of the range tipping in the band rebuilt to EndLevel
  Pencil,         // the sample At set to Value
  PasteTag,       // Tag's samples written from At on
  Custom,         // Apply called on the samples
};

struct EditRequest {
  EditKind Kind = EditKind::Silence;
  SampleRange Range = {};
  std::string Answer = {};               // InsertSilence: the milliseconds as typed
  const SignalFilter* Filter = nullptr;  // Filter
  double Coefficient = 0;                // Expand
  int BandLower = 0;                     // Mute, Rebuild
  int BandUpper = 0;
  int EndLevel = 0;  // Rebuild
  int64_t At = 0;    // Pencil, PasteTag
  int Value = 0;     // Pencil
  // Joins the undo step taken last when no other use case came since: a pencil stroke's later
  // points, the adjust window's edits after TakeStep. Else the edit takes a step of its own.
  bool JoinsStep = false;
  std::vector<uint8_t> Tag = {};                 // PasteTag
  std::function<void(SampleStore&)> Apply = {};  // Custom: must not change the length
};

// The block list as it stood, with the bytes of its block files by key: an undo step keeps it,
// because a decoding after an edit replaces both.
struct BlockSnapshot {
  BlockList List;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> Files;
};

class Session {
 public:
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The open recording and its state.
  const SampleStore& Store() const { return store_; }
  const BlockList& Blocks() const { return list_; }
  const BlockFolder* Folder() const { return folder_ ? &*folder_ : nullptr; }
  const std::optional<SampleRange>& Selection() const { return selection_; }
  const DecoderSettings& Settings() const { return settings_; }
  const DecoderState& State() const { return state_; }
  const std::string& Path() const { return path_; }
  bool CanUndo() const { return undo_.CanUndo(); }
  bool CanRedo() const { return undo_.CanRedo(); }
  // Samples edited since the load or the last SaveRecording.
  bool SamplesUnsaved() const { return samplesUnsaved_; }
  // The block list edited since the last decoding or ExportImage.
  bool BlocksUnsaved() const { return blocksUnsaved_; }

  // Removes the block folder and its files (the program's way out); a decoding makes a new one.
  void RemoveBlockFolder() { folder_.reset(); }

  // Makes the private block folder when there is none yet (Decode makes it too): a caller that
  // must know its path before the first decoding calls this.
  Status OpenBlockFolder();

  // Reads a recording in place of the open one; the selection, undo history and block list
  // are emptied. On failure the open recording stays as it was.
  Result<Changes> Load(const std::string& path, ChannelChoice channel = ChannelChoice::Stronger);

  // Gives the samples' memory back for the next Load (a batch worker between recordings): the
  // session then holds no recording.
  void Close();
  // Close, and the memory kept for the next load goes back to the system too (after running out
  // of memory).
  void ReleaseMemory();

  // The memory the undo copies may take together (0: only the newest copy is kept).
  void SetUndoBudget(size_t bytes) { undo_ = UndoHistoryOf<BlockSnapshot>(bytes); }

  // Method, byte offset and ignore level of the next runs (a later decoding may choose another
  // ignore level, see DecodeRequest).
  void SetSettings(const DecoderSettings& settings) { settings_ = settings; }

  // Measures or decodes; the block list and block files are replaced. An error when nothing
  // could be decoded (no level could be chosen) or the range lies beyond the recording.
  // Reports to `progress` between its steps (the measuring, the decoding, each conditioned
  // stretch, each channel tried); stopped there, it leaves the samples, the block list with its
  // files and the levels as they were and returns an error of kind Cancelled.
  Result<DecodeReport> Decode(const DecodeRequest& request, const Progress& progress = {});

  // The selection; an empty range or none clears it.
  Changes Select(std::optional<SampleRange> range);

  // Changes the samples under one undo step. An error when the edit is refused (the range
  // beyond the recording, an answer not understood, too little memory); nothing changed then.
  // A filter reports to `progress`; stopped there, it leaves the samples and the undo history
  // as they were and returns an error of kind Cancelled.
  Result<Changes> Edit(const EditRequest& edit, const Progress& progress = {});
  // A step back or forth through the edits: the samples and the block list as they were.
  Result<Changes> Undo();
  Result<Changes> Redo();
  // Takes an undo step without changing anything, for the edits that join it (JoinsStep): the
  // adjust window takes one as it opens and its edits all go back to it.
  Status TakeStep();
  // The samples and the block list back to the step the history stands at, without stepping:
  // the step taken last while nothing is undone, else what the last Undo or Redo gave.
  Result<Changes> RevertToStep();

  // Error marks over the samples (-1 draws a sample red); they are no edit and take no step.
  Changes SetErrorMarks(std::vector<int16_t> marks);

  // Changes the block list under one undo step; a block whose bytes change is checked and named
  // again from them.
  Result<Changes> EditBlock(const BlockEdit& edit);

  // Merges other takes of the same tape into the decoded block list: each recording of `paths`
  // is loaded and decoded as `request` asks, with this session's settings, and its blocks
  // lined up with the list's (session/merge_takes.h). An error names the take that could not
  // be read or decoded; the list is then as it was. Each take's decoding reports its share of
  // `progress`; stopped there, the error is Cancelled and nothing was merged.
  Result<MergeReport> MergeTakes(const std::vector<std::string>& paths,
                                 const DecodeRequest& request, const Progress& progress = {});

  // Writes the image `path` names (ImageFormatByName): a whole-list image, or the single
  // decoded block; a TZX holds recording entries as `recordings` says. `warnings` gets what the
  // writer left out or changed.
  Status ExportImage(const std::string& path, Warnings& warnings,
                     RecordingBlock recordings = RecordingBlock::Direct);
  // Writes the samples as a 22050 Hz 8-bit mono WAV file, reporting to `progress`; stopped
  // there, the file at `path` stays as it was and the error is of kind Cancelled.
  Status SaveRecording(const std::string& path, const Progress& progress = {});
  // The data entries whose block file is there, in list order.
  std::vector<const BlockEntry*> BlocksWithFiles() const;

 private:
  // The block list and the bytes of its block files, as an undo step keeps them.
  BlockSnapshot SnapshotBlocks() const;
  bool RestoreState(const UndoHistoryOf<BlockSnapshot>::State& state);
  void RestoreBlocks(const BlockSnapshot& blocks);
  Result<Changes> RunFilter(const EditRequest& edit, bool joins_step, const Progress& progress);
  Result<DecodeReport> DecodeInto(const DecodeRequest& request, BlockList& list,
                                  const BlockFolder& folder, const Progress& progress);
  Result<DecodeReport> DecodeChoosingChannel(const DecodeRequest& request,
                                             const Progress& progress);

  SampleStore store_;
  LoadBuffers buffers_;          // memory reused from one load to the next (a batch worker's)
  std::vector<int32_t> pulses_;  // likewise for the pulse list
  std::string path_;
  ChannelChoice channel_ = ChannelChoice::Stronger;
  UndoHistoryOf<BlockSnapshot> undo_;
  std::optional<SampleRange> selection_;
  BlockList list_;
  std::optional<BlockFolder> folder_;
  DecoderSettings settings_;
  DecoderState state_;
  bool samplesUnsaved_ = false;
  bool blocksUnsaved_ = false;
  bool stepOpen_ = false;  // the last use case took a step that a JoinsStep edit may join
};

}  // namespace morvandell
