// The program's main window. It owns the work: the sample store, the block list and its
// block folder and the decoder settings held in its controls. Its commands load and save
// recordings, run the decoder and save tape images.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/family_code.h"
#include "decoder/convert.h"
#include "decoder/level_chooser.h"
#include "editing/signal_filter.h"
#include "session/session.h"
#include "ui/Prompts.h"
#include "ui/RecentFiles.h"
#include "ui/adjust/AdjustHost.h"
#include "ui/view_state.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QSettings;
class QToolButton;

namespace morvandell {

class BlockBands;
class BlockListCommands;
class BlockListView;
class FrmAdjust;
struct FilterMenuEntry;
class GrowingLayout;
class LevelPic;
class MethodPanel;
class ShowBlocks;
struct ProgramDecoder;
class SoundImage;
class SoundPlayer;
class SplitHandle;
class TimeRuler;
class WaitPanel;

class FrmMain : public QMainWindow, public AdjustHost {
  Q_OBJECT

 public:
  // Every question the window asks goes through `prompts`, which must outlive it.
  explicit FrmMain(Prompts& prompts, QWidget* parent = nullptr);
  ~FrmMain() override;

  // Opens a recording exactly as "Load Wav ..." does once its dialog has returned `path`.
  void LoadFile(const QString& path);

  // Takes what `settings` remember (FrmMainSettings.cpp) and stores there what the window
  // should remember when it closes; nullptr: nothing is read or kept. `settings` must
  // outlive the window.
  void UseSettings(QSettings* settings);

  // Value of the silence-threshold scroll bar: 0 at the top, -255 at the bottom.
  int ThresholdBarValue() const;
  void SetThresholdBar(int value);

  // The state the window owns, for tests and benchmarks.
  const SampleStore& Store() const { return store_; }
  const BlockList& Blocks() const { return session_.Blocks(); }
  const BlockFolder* Folder() const { return session_.Folder(); }
  const DecoderSettings& Settings() const { return settings_; }
  const ViewState& View() const { return view_; }
  bool IsBusy() const override;

  // The procedures other windows and commands call.
  void Refresh_Disp();
  void Methode(int32_t SetMethode);
  // Selects the first pulse whose surface lies within 100 of `target` and turns the selection
  // group on or off by where the search left the selection's end.
  // Selects the first pulse near `target`; false, with nothing changed, when none matches.
  bool Go_to(int32_t target);
  // Stores the selection into the chosen tag.
  void DispStamp();

  // What the adjust window asks of this window (FrmMainAdjust.cpp).
  WaitPanel& Wait() const override { return *waitPanel_; }
  void SamplesChanged(const Changes& changes) override;
  void MarksChanged() override;
  void BringIntoView(int64_t sample) override;
  int32_t SilenceLevel() const override { return ThresholdBoxValue(); }
  // Sets both ends of the selection (0 = end not set) as the selection commands leave them:
  // the highlight shows and the selection group, the adjust window's four selection buttons
  // included, is on while both ends are set.
  void Select(int32_t SelStart, int32_t SelEnd);

  // Redraws what a session call changed (FrmMainRefresh.cpp): the scroll steps after a change
  // of length, the selection's ends, the waveform and the block bar, the block list, and the
  // undo entries.
  void Refresh(const Changes& changes);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Building (FrmMainLayout.cpp, FrmMainMenus.cpp).
  void BuildLayout();
  // The window's starting size: the layout's, with the menu bar and the status bar.
  void ResizeToStartingLayout();
  void BuildWaveArea(QWidget* client);
  void BuildSettingsFrame(QWidget* client);
  void BuildTagControls(QWidget* client);
  void createActions();
  void BuildConvertSelectionMenu();
  void BuildViewMenu();
  void CreateRedoAndPlayActions();
  void ApplyStartState();
  void SetSelectionGroupEnabled(bool enabled);

  // How a run of the decoder ended.
  enum class DecodeRun { Decoded, Failed, Cancelled };

  // Commands (FrmMainCommands.cpp).
  void LoadWav();
  // The two saves; true when the file was written.
  bool SaveWavAs();
  bool SaveTapeImage();
  void ConvertSpectrum();
  void DecodeSelectionWaiting(const std::function<DecodeRun()>& decode);
  void ConvertSelection(const TapeFamily& family);
  void ConvertFiveBips();
  void ConvertZx81PulseCounts();
  void ConvertZx81Pauses();
  void ConvertTo7Tape();
  void MergeOtherTakes();
  void ShowMergeState();
  void Exit();
  // Asks before work not yet saved is thrown away (FrmMainUnsaved.cpp): edited samples, then
  // an edited block list. True when the caller may go on.
  bool MayDiscardUnsavedWork();
  bool MayDiscard(bool unsaved, const QString& title, const QString& text, bool (FrmMain::*save)());
  // Asks for a file as every file command does: modal to this window, `filter` in the
  // "description|patterns|..." form. The chosen file's full path, or empty when cancelled.
  QString AskFileName(FileDialogKind kind, const QString& title, const QString& offeredName,
                      const QString& initialDir, const QString& filter);
  // Where a file dialog opens, and the name a save dialog offers.
  QString DialogFolder() const;
  QString OfferedName(const QString& extension) const;
  void ShowError(const QString& title, const QString& text);
  void ShowBlockFileError(const Error& error);
  void Unselect();

  // Decoder controls (FrmMainDecoder.cpp).
  void ThresholdChanged(int value);
  // A decoding run of `family` (or of `program`) on the selection or the whole recording, with
  // the levels the user set; those left open the session chooses as morvandell-cli does.
  DecodeRequest DecodeRequestFor(bool selection, const TapeFamily& family,
                                 const ProgramDecoder* program = nullptr) const;
  bool TriggerLevelSet() const { return triggerLevel_.has_value(); }
  // The selection as the session takes it: both ends set, else none.
  std::optional<SampleRange> SelectionRange() const;
  morvandell::Result<TriggerLevels> ChooseAutomaticLevels(const ConvertInputs& decoding,
                                                          LevelsToChoose choose) const;
  void ShowChosenLevels(const TriggerLevels& levels);
  void ShowIgnoreLevel(int32_t value);
  void ForgetTriggerLevel();
  void WireIgnoreLevelBox();
  void WireTriggerLevelBox();
  // Runs `request` through the session and shows what it gave: the list, the level chart, the
  // levels and threshold chosen, the channel decoded. The wait panel's bar follows it while the
  // panel is up, and its Cancel leaves the recording and the list as they were.
  DecodeRun RunDecode(const DecodeRequest& request);
  void ShowDecodeReport(const DecodeRequest& request, const DecodeReport& report);
  DecodeRun RunProgramDecoder(const ProgramDecoder& decoder);
  void Measure(int32_t azimut, bool selection);
  // The threshold typed in the `Azimut` box.
  int32_t ThresholdBoxValue() const;
  void MeasurePendingThreshold();
  void AutoTriggerLevel();
  void IgnoreLevelPicked(int32_t value);
  void TriggerLevelPicked(int32_t value);
  void ScrollViewTo(int64_t sample);
  void MeasureWholeRecording();

  // The repair filters of the "Tools" menu (FrmMainFilters.cpp).
  void CreateFilterActions();
  static QString FilterTip(const SignalFilter& filter);
  QAction* FilterAction(const SignalFilter& filter) const;
  void RunFilter(const FilterMenuEntry& entry);

  // Playback (FrmMainPlayback.cpp).
  void WirePlayback();
  void PlayCommand();
  void FollowPlayCursor(int64_t sample);

  // "Adjust the signal..." (FrmMainAdjust.cpp).
  void OpenAdjustWindow();

  // Selection, navigation and the edits of the view's pop-up menu (FrmMainSelection.cpp).
  void WireSelectionCommands();
  void SelectionStart();
  void SelectionEnd();
  void SelectAll();
  void ToggleSelectAll();
  void GoToSample(int32_t sample);
  void GoToHarmonic();
  void DrawWithPencil(int64_t sample, int value);
  void DecodeSelection();
  // The selection's ends as the view state holds them, given to the session as its selection
  // when both are set.
  void PassSelectionOn();
  // Runs `edit` through the session and redraws what it changed, or shows why it was refused
  // under `title`. The changes, or none when refused.
  std::optional<Changes> RunEdit(const EditRequest& edit, const QString& title);
  // The selection's ends as an edit takes them: the end held to the recording.
  SampleRange SelectedSamples() const;
  void ShowRefusal(const QString& title, const std::string& reason);
  void UndoCommand();
  void RedoCommand();
  // Enables "Undo." and "Redo." by what the undo history holds.
  void ShowUndoState();
  // Undo or Redo under the wait panel: the samples and the block list as they were, redrawn.
  void RestoreFromHistory(morvandell::Result<Changes> (Session::*restore)(), const QString& title);
  void CutSelectionCommand();
  void SetToSilenceCommand();
  void AddSilenceCommand();
  void AdjustAzimuthCommand();
  void ScrollHandlingAt(int scrollValue);

  // Zoom of the waveform view and the scroll steps that follow it (FrmMainZoom.cpp).
  void BuildZoomMenu();
  void WireZoomCommands();
  void ZoomBy(int steps, int anchorX);
  void ZoomToFit();
  // Shows the view at `zoom` from `viewStart` on (brought onto the scroll bar).
  void ApplyZoom(const ViewZoom& zoom, int64_t viewStart);
  // After each redraw of the view: the block bar frames its span and the scroll bar's range
  // and steps follow the recording's length and the zoom.
  void FollowViewSpan(int64_t first, int64_t count);

  // Around the waveform (FrmMainWaveArea.cpp): the time ruler and the block bands over it, the
  // split below it, selecting by dragging and the status bar's read-outs.
  void BuildWaveStrips(QWidget* client);
  // Puts the ruler and the bands over the view once it has grown tall enough for them.
  void PlaceWaveStrips();
  void WireWaveArea();
  // The selection as the view draws it: {SelStart, SelEnd}, 0 for an end not set.
  std::pair<int32_t, int32_t> SelectionEnds() const;
  void SelectByDrag(int32_t first, int32_t last);
  void ClearSelectionOnClick();
  void ShowSelectionReadout();
  void ShowPointerReadout(int64_t sample);
  void ShowBlockSpans();
  void BandClicked(size_t position);
  void RowSelected(size_t position);

  // Remembered between runs, and the title (FrmMainSettings.cpp).
  void SaveSettings();
  ViewZoom StartingZoom(int64_t samples) const;
  void RememberRecent(const QString& path);
  void ShowRecentFiles();
  void OpenRecent(const QString& path);
  // The recording's file name, marked while it has unsaved edits.
  void ShowTitle();

  // The two tags (FrmMainTags.cpp).
  void WireTagControls();
  void ChooseTag(int tag);
  void ClearTag(int tag);
  void TogglePasteView();
  void SetPasteView(bool on);
  void ShowChosenTag();
  void PasteTagCommand();
  void PreviewTag(int x);
  void TagPreviewTick();

  Prompts& prompts_;
  Session session_;  // the open recording, its block list and block folder
  const SampleStore& store_ = session_.Store();  // the session's samples
  ViewState view_;
  bool closePending_ = false;  // a close came while a command ran: close once it ends
  DecoderSettings settings_;
  QString lastFolder_;               // LastFolder
  QString recordingPath_;            // full path of the loaded recording, empty before a load
  bool selectionSet_ = false;        // SelectionSet
  bool remeasurePending_ = false;    // the threshold moved while a command was running
  int16_t tagMode_ = 0;              // TagMode: the chosen tag, 0 none, 1 or 2
  std::array<bool, 2> tagStored_{};  // TagStored(1), TagStored(2)
  std::array<std::vector<uint8_t>, 2> tagSamples_;  // TagSamples1, TagSamples2
  bool pasteView_ = false;                          // PasteView
  bool strokeStarting_ = false;  // the next pencil point starts a stroke (a step of its own)
  std::optional<int32_t> triggerLevel_;  // the trigger-level box's number; none: choose one
  bool thresholdChosen_ = false;  // the user set the threshold since the load; else it is chosen
  QString chosenExtension_;       // the image extension last typed when the name had none

  GrowingLayout* growingLayout_ = nullptr;  // lets the controls follow the window's growth

  // Controls. Each one's Qt objectName is the design's name for it, given here after the member.
  QScrollBar* thresholdBar_ = nullptr;          // VScroll1
  SoundImage* waveView_ = nullptr;              // Sound_Image
  QScrollBar* viewScrollBar_ = nullptr;         // HScroll1
  QToolButton* goToStartButton_ = nullptr;      // Go2St
  QToolButton* goToEndButton_ = nullptr;        // Go2Ed
  QLineEdit* startTimeBox_ = nullptr;           // Time
  QLineEdit* startMinutesBox_ = nullptr;        // TimeM
  ShowBlocks* blockBar_ = nullptr;              // ShowBlocks
  QFrame* settingsFrame_ = nullptr;             // SetFrame
  QLabel* backgroundPicture_ = nullptr;         // Image1
  QLineEdit* thresholdBox_ = nullptr;           // Azimut
  QLineEdit* triggerLevelBox_ = nullptr;        // Setlevel
  QLineEdit* ignoreLevelBox_ = nullptr;         // I_Level
  QComboBox* byteStartBox_ = nullptr;           // ByteStart
  QPushButton* autoLevelButton_ = nullptr;      // AutoLevel
  QFrame* hintFrame_ = nullptr;                 // Info
  QGroupBox* resultFrame_ = nullptr;            // Result
  BlockListView* blockListView_ = nullptr;      // ListView
  BlockListCommands* blockCommands_ = nullptr;  // its clicks and POPUP4's commands
  MethodPanel* methodPanel_ = nullptr;          // Frame1
  LevelPic* levelChart_ = nullptr;              // LevelPic
  WaitPanel* waitPanel_ = nullptr;              // wait
  QLabel* statusPanel_ = nullptr;               // StatusBar1
  QTimer tagPreviewTimer_;                      // Timer2
  SoundPlayer* player_ = nullptr;
  FrmAdjust* adjustWindow_ = nullptr;         // FrmAdjust
  std::array<QLabel*, 2> tagPictures_{};      // Tag1, Tag2
  std::array<QLabel*, 2> tagSquares_{};       // cTag1, cTag2
  std::array<QLabel*, 2> tagClearButtons_{};  // bTag1, bTag2
  QLabel* pasteViewButton_ = nullptr;         // pTview
  QLabel* tagPreview_ = nullptr;              // Picture1
  TimeRuler* timeRuler_ = nullptr;
  BlockBands* blockBands_ = nullptr;
  SplitHandle* splitHandle_ = nullptr;
  QLabel* selectionReadout_ = nullptr;  // the selection's ends and length, in the status bar
  QLabel* pointerReadout_ = nullptr;    // the sample under the pointer, in the status bar
  QSettings* appSettings_ = nullptr;    // where the window remembers things, if anywhere
  RecentFiles recent_;
  ViewZoom startZoom_;           // the zoom a recording opens at
  QMenu* recentMenu_ = nullptr;  // "Recent recordings"

  // Menu entries.
  QMenu* wavMenu_ = nullptr;            // Mnu_Wav
  QAction* loadAction_ = nullptr;       // Mnu_Load
  QAction* saveWavAction_ = nullptr;    // Mnu_Save
  QAction* saveImageAction_ = nullptr;  // Mnu_SaveBin
  QAction* undoAction_ = nullptr;       // Mnu_Undo
  QAction* redoAction_ = nullptr;       // Mnu_Redo
  QAction* playAction_ = nullptr;       // Mnu_Play
  QAction* convertAction_ = nullptr;    // Mnu_Convert
  QAction* conditionAction_ = nullptr;  // checked: failed stretches decoded from a conditioned copy
  QAction* selectAllAction_ = nullptr;  // Mnu_SAll
  QMenu* convertSelectionMenu_ = nullptr;      // Mnu_Convert2
  QMenu* toolsMenu_ = nullptr;                 // Mnu_Tools
  QAction* adjustAction_ = nullptr;            // Mnu_Adj
  QAction* mergeAction_ = nullptr;             // Mnu_Merge
  QAction* reverseSelectionAction_ = nullptr;  // Mnu_RevS
  QMenu* azimuthMenu_ = nullptr;               // Mnu_Azim
  QAction* exitAction_ = nullptr;              // Mnu_Quit
  QMenu* viewMenu_ = nullptr;                  // POPUP, the waveform view's pop-up menu
  QAction* addSilenceAction_ = nullptr;        // Mnu_AddS
  QAction* setSilenceAction_ = nullptr;        // Mnu_SetS
  QAction* cutSelectionAction_ = nullptr;      // Mnu_CutS
  QAction* pasteTagAction_ = nullptr;          // Mnu_pastetag
  QAction* pasteSeparator_ = nullptr;          // sep10
  QMenu* zoomMenu_ = nullptr;                  // Mnu_Zoom
};

}  // namespace morvandell
