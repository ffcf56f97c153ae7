// The menu bar, the view's pop-up menu and the rules that enable and disable their entries.
// Entries whose commands come later exist with their captions and enabled states only.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "common/family_code.h"
#include "decoder/tape_families.h"
#include "editing/signal_filters.h"
#include "ui/AboutBox.h"
#include "ui/FrmMain.h"
#include "ui/GrowingLayout.h"
#include "ui/Mnemonics.h"
#include "ui/SoundImage.h"
#include "ui/Twips.h"
#include "ui/adjust/FrmAdjust.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

namespace {

// The captions carry no keyboard mnemonics: an ampersand in one is shown as itself.
QString Shown(const QString& caption) { return QString(caption).replace('&', "&&"); }

// Every entry says in the status bar what it does while the pointer rests on it.
QAction* Named(QAction* action, const char* name, const QString& tip) {
  // The object name lets other code find the entry by name later, as ApplyStartState does for
  // "Mnu_SelA" with findChild; the status tip is what the status bar shows while the pointer rests
  // on it.
  action->setObjectName(name);
  action->setStatusTip(tip);
  return action;
}

// The caption goes through Shown first, so Qt never reads an ampersand as a mnemonic marker: "Save
// & Quit" becomes "Save && Quit" and is drawn as "Save & Quit".
QAction* AddEntry(QMenu* menu, const char* name, const QString& caption, const QString& tip) {
  return Named(menu->addAction(Shown(caption)), name, tip);
}

QAction* AddBarEntry(QMenuBar* bar, const char* name, const QString& caption, const QString& tip) {
  return Named(bar->addAction(Shown(caption)), name, tip);
}

// The menu and its menuAction get the same name and tip. The menuAction is the entry that stands
// for the sub-menu in its parent, so enabling or disabling it greys the whole sub-menu, as done
// for recentMenu_, toolsMenu_, azimuthMenu_ and convertSelectionMenu_.
QMenu* Named(QMenu* menu, const char* name, const QString& tip) {
  menu->setObjectName(name);
  Named(menu->menuAction(), name, tip);
  return menu;
}

QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption, const QString& tip) {
  return Named(parent->addMenu(Shown(caption)), name, tip);
}

QMenu* AddBarMenu(QMenuBar* bar, const char* name, const QString& caption, const QString& tip) {
  return Named(bar->addMenu(Shown(caption)), name, tip);
}

// The platform's keys for a standard command, and the key the program had always used for it
// where the platform's keys lack it, so fingers used to it still work.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& kept = {}) {
  // keyBindings gives the platform's list, which may be empty. The kept key is added only when it
  // is given and not already in the list, so no key appears twice. If the Open list already holds
  // Ctrl+O, the result is that list unchanged.
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (!kept.isEmpty() && !keys.contains(kept)) keys.append(kept);
  return keys;
}

// A disabled "|" entry that shows in the bar between the groups.
void AddSpacer(QMenuBar* bar, const char* name) {
  // Disabled so that clicking the separator mark does nothing and it cannot take focus as a
  // command.
  QAction* spacer = bar->addAction("|");
  spacer->setObjectName(name);
  spacer->setEnabled(false);
}

}  // namespace

void FrmMain::createActions() {
  QMenuBar* bar = menuBar();

  wavMenu_ = AddBarMenu(bar, "Mnu_Wav", tr("Wav File."), tr("Load or save the recording."));
  loadAction_ = AddEntry(wavMenu_, "Mnu_Load", tr("Load Wav ..."),
                         tr("Open a recording (WAV, RAW, FLAC, AIFF or OGG)."));
  loadAction_->setShortcuts(StandardKeys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
  connect(loadAction_, &QAction::triggered, this, &FrmMain::LoadWav);
  recentMenu_ = AddMenu(wavMenu_, "Mnu_Recent", tr("Recent recordings"),
                        tr("Open one of the recordings opened lately."));
  // The sub-menu stays greyed until something enables its menuAction.
  recentMenu_->menuAction()->setEnabled(false);
  saveWavAction_ = AddEntry(wavMenu_, "Mnu_Save", tr("Save Wav as ..."),
                            tr("Write the recording, edits included, as a WAV file."));
  connect(saveWavAction_, &QAction::triggered, this, &FrmMain::SaveWavAs);

  saveImageAction_ = AddBarEntry(bar, "Mnu_SaveBin", tr("Save Binarys."),
                                 tr("Write the block list as a TZX, TAP or CDT tape image."));
  saveImageAction_->setShortcuts(
      StandardKeys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
  connect(saveImageAction_, &QAction::triggered, this, &FrmMain::SaveTapeImage);
  undoAction_ = AddBarEntry(bar, "Mnu_Undo", tr("Undo."), tr("Take back the last edit."));
  undoAction_->setShortcuts(StandardKeys(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)));
  convertAction_ = AddBarEntry(bar, "Mnu_Convert", tr("Convert Spectrum."),
                               tr("Decode the whole recording as Spectrum blocks."));
  connect(convertAction_, &QAction::triggered, this, &FrmMain::ConvertSpectrum);
  AddSpacer(bar, "sep51");
  selectAllAction_ = AddBarEntry(bar, "Mnu_SAll", tr("Select ALL."),
                                 tr("Select the whole recording, or clear the selection."));

  BuildConvertSelectionMenu();
  AddSpacer(bar, "sep52");

  toolsMenu_ = AddBarMenu(bar, "Mnu_Tools", tr("Tools"), tr("Repair filters and adjustments."));
  // CreateFilterActions parents each filter action to toolsMenu_ without adding it to the menu.
  // The addAction calls below decide where each one appears, and FilterAction finds them among
  // toolsMenu_'s direct children, so toolsMenu_ must exist first.
  CreateFilterActions();
  toolsMenu_->addAction(FilterAction(kReverseFilter));
  toolsMenu_->addSeparator()->setObjectName("sep41");
  for (const SignalFilter* filter :
       {&kSymmetryFilter, &kCleanFilter, &kRedrawFilter, &kStretchFilter}) {
    toolsMenu_->addAction(FilterAction(*filter));
  }
  adjustAction_ = AddEntry(toolsMenu_, "Mnu_Adj", tr("Adjust the signal..."),
                           tr("Open the adjust window: levels, beeps and tags."));
  connect(adjustAction_, &QAction::triggered, this, &FrmMain::OpenAdjustWindow);
  toolsMenu_->addSeparator()->setObjectName("sep4");
  // The selection-only filter is kept in a member so SetSelectionGroupEnabled can grey it along
  // with the other selection entries.
  reverseSelectionAction_ = FilterAction(kReverseRangeFilter);
  toolsMenu_->addAction(reverseSelectionAction_);
  azimuthMenu_ = AddMenu(toolsMenu_, "Mnu_Azim", tr("Adjust azimuth (selection)"),
                         tr("Centre the selection on the silence level."));
  AddEntry(azimuthMenu_, "Mnu_Azim_A", tr("Auto"),
           tr("Move the selected samples so they centre on the silence level."));
  toolsMenu_->addSeparator()->setObjectName("mergeSeparator");
  mergeAction_ = AddEntry(toolsMenu_, "Mnu_Merge", tr("Merge other takes..."),
                          tr("Decode other recordings of the same tape and mend the list's "
                             "failed blocks from them."));
  // The merge entry starts disabled; its slot is connected anyway so that enabling it is enough to
  // make it work.
  mergeAction_->setEnabled(false);
  connect(mergeAction_, &QAction::triggered, this, &FrmMain::MergeOtherTakes);
  toolsMenu_->addSeparator()->setObjectName("conditionSeparator");
  conditionAction_ =
      AddEntry(toolsMenu_, "conditionAction", tr("Condition a copy where blocks fail."),
               tr("Spectrum decodings: stretches whose blocks fail are decoded again from a copy "
                  "with hum, hiss and level evened out; the recording itself is not changed"));
  // This entry is a switch, not a command, and it starts switched on.
  conditionAction_->setCheckable(true);
  conditionAction_->setChecked(true);

  BuildZoomMenu();

  AddSpacer(bar, "Mnu_Spacer1");
  exitAction_ = AddBarEntry(bar, "Mnu_Quit", tr("Exit."), tr("Close the program."));
  exitAction_->setShortcuts(StandardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  connect(exitAction_, &QAction::triggered, this, &FrmMain::Exit);
  AddSpacer(bar, "Mnu_Spacer2");
  AddHelpMenu(*bar, *this, prompts_);

  // Shortcuts of entries that sit in the bar itself work from anywhere in the window.
  for (QAction* action : {saveImageAction_, undoAction_, exitAction_}) {
    action->setShortcutContext(Qt::WindowShortcut);
  }
  // BuildViewMenu must run before CreateRedoAndPlayActions, which inserts the play entry into
  // viewMenu_ by position. Redo is placed relative to convertAction_, so convertAction_ must
  // already be in the bar.
  BuildViewMenu();
  CreateRedoAndPlayActions();
  GiveKeyboardAccess(*this);
}

// "Convert selection.": one entry per family the selection can be decoded as.
void FrmMain::BuildConvertSelectionMenu() {
  convertSelectionMenu_ = AddBarMenu(menuBar(), "Mnu_Convert2", tr("Convert selection."),
                                     tr("Decode the selection as one tape family."));
  const auto convertEntry = [this](const char* name, const QString& caption,
                                   const TapeFamily& family) {
    QAction* action = AddEntry(convertSelectionMenu_, name, caption,
                               tr("Decode the selection as %1").arg(caption));
    // family is captured by reference, so the slot passes ConvertSelection the very object given,
    // such as kSpectrumFamily, not a copy of it.
    connect(action, &QAction::triggered, this, [this, &family] { ConvertSelection(family); });
  };
  // The families in this group have their own FrmMain command instead of going through
  // ConvertSelection with a family object.
  const auto programEntry = [this](const char* name, const QString& caption,
                                   void (FrmMain::*command)()) {
    QAction* action = AddEntry(convertSelectionMenu_, name, caption,
                               tr("Decode the selection as %1").arg(caption));
    connect(action, &QAction::triggered, this, command);
  };
  convertEntry("Mnu_Convert2_S", tr("Spectrum block."), kSpectrumFamily);
  convertEntry("Mnu_Convert2_R", tr("Raw bloc."), kRawFamily);
  convertSelectionMenu_->addSeparator()->setObjectName("sep5");
  programEntry("Mnu_Convert2_Z", tr("ZX81 Block (4/9)."), &FrmMain::ConvertZx81PulseCounts);
  programEntry("Mnu_Convert2_Z2", tr("ZX81 Block [pause]"), &FrmMain::ConvertZx81Pauses);
  convertEntry("Mnu_BasicodeB", tr("BasiCode [BIN]"), kBasiCodeFamily);
  convertEntry("Mnu_Convert5", tr("Fast Load ZX81(ZXLR844)"), kZxlr8Family);
  convertEntry("Mnu_Convert4", tr("CPC raw bloc."), kCpcFamily);
  convertEntry("Mnu_Convert3", tr("TO7/70 raw block."), kTo7Family);
  programEntry("Mnu_Convert6", tr("5 bips."), &FrmMain::ConvertFiveBips);
  programEntry("Mnu_ConvertK7", tr("TO7 tape (.k7)."), &FrmMain::ConvertTo7Tape);
}

// The waveform view's zoom: its own menu after "Tools".
void FrmMain::BuildZoomMenu() {
  zoomMenu_ = AddBarMenu(menuBar(), "Mnu_Zoom", tr("Zoom"), tr("Zoom the waveform view."));
  QAction* zoomIn = AddEntry(zoomMenu_, "Mnu_ZoomIn", tr("Zoom in"),
                             tr("Show fewer samples, larger (up to 8 pixels per sample)."));
  // Ctrl+= is the key of Ctrl++ without Shift on most keyboards.
  zoomIn->setShortcuts(StandardKeys(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)));
  // The zoom gets a step of +1 (out uses -1) and the view's middle x, width()/2, read when the
  // entry fires: 409 for an 819-pixel-wide view.
  connect(zoomIn, &QAction::triggered, this, [this] { ZoomBy(1, waveView_->width() / 2); });
  QAction* zoomOut = AddEntry(zoomMenu_, "Mnu_ZoomOut", tr("Zoom out"),
                              tr("Show more samples, smaller (down to the whole recording)."));
  zoomOut->setShortcuts(
      StandardKeys(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)));
  connect(zoomOut, &QAction::triggered, this, [this] { ZoomBy(-1, waveView_->width() / 2); });
  QAction* fit = AddEntry(zoomMenu_, "Mnu_ZoomFit", tr("Whole recording"),
                          tr("Show the whole recording in the view."));
  fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  connect(fit, &QAction::triggered, this, &FrmMain::ZoomToFit);
  // Adding each action to the window as well keeps its shortcut live while the Zoom menu is
  // closed, for every entry the loop finds, the fit entry included.
  for (QAction* action : zoomMenu_->actions()) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);  // the shortcuts work while the menu is closed
  }
}

void FrmMain::BuildViewMenu() {
  // Parented to the window but never added to the bar, this menu exists only as the waveform's
  // pop-up.
  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName("POPUP");
  pasteTagAction_ = AddEntry(viewMenu_, "Mnu_pastetag", tr("Paste tag."),
                             tr("Write the chosen tag's samples at the pointer."));
  pasteSeparator_ = viewMenu_->addSeparator();
  pasteSeparator_->setObjectName("sep10");
  // The paste entry and its separator are hidden together, so the menu never opens with a stray
  // separator at its top.
  pasteTagAction_->setVisible(false);  // only while the paste preview is on
  pasteSeparator_->setVisible(false);
  AddEntry(viewMenu_, "Mnu_SelS", tr("Selection start."),
           tr("Start the selection at the sample clicked."));
  AddEntry(viewMenu_, "Mnu_SelE", tr("Selection end."),
           tr("End the selection at the sample clicked."));
  viewMenu_->addSeparator();
  // This entry is kept only in a local variable; ApplyStartState later finds it through its object
  // name "Mnu_SelA".
  QAction* selectAll =
      AddEntry(viewMenu_, "Mnu_SelA", tr("Select All."), tr("Select the whole recording."));
  selectAll->setShortcuts(StandardKeys(QKeySequence::SelectAll));
  selectAll->setShortcutContext(Qt::WindowShortcut);
  addAction(selectAll);  // the shortcut works while the pop-up menu is closed
  AddEntry(viewMenu_, "Mnu_SelU", tr("Unselect."), tr("Clear the selection."));
  viewMenu_->addSeparator();
  cutSelectionAction_ = AddEntry(viewMenu_, "Mnu_CutS", tr("Cut Selection."),
                                 tr("Remove the selected samples from the recording."));
  viewMenu_->addSeparator();
  setSilenceAction_ = AddEntry(viewMenu_, "Mnu_SetS", tr("Set to Silence."),
                               tr("Set the selected samples to the silence level."));
  addSilenceAction_ = AddEntry(viewMenu_, "Mnu_AddS", tr("Add a Silence."),
                               tr("Insert a silence at the selection's start."));
  // A trailing separator that is created hidden.
  viewMenu_->addSeparator()->setVisible(false);
}

// The selection group: every entry that acts on the selection. "Select ALL" turns into
// "Unselect ALL" while a selection is set.
void FrmMain::SetSelectionGroupEnabled(bool enabled) {
  // adjustWindow_ must already exist, since its selection buttons follow the same flag.
  convertSelectionMenu_->menuAction()->setEnabled(enabled);
  reverseSelectionAction_->setEnabled(enabled);
  azimuthMenu_->menuAction()->setEnabled(enabled);
  setSilenceAction_->setEnabled(enabled);
  cutSelectionAction_->setEnabled(enabled);
  adjustWindow_->SetSelectionButtonsEnabled(enabled);
  // selectionSet_ records the state last applied. Enabling also turns the adjust entry on, while
  // disabling leaves it as it was.
  selectionSet_ = enabled;
  if (enabled) adjustAction_->setEnabled(true);
  // The caption swaps between "Select ALL" and "Unselect ALL", going through
  // SetCaptionKeepingMnemonic rather than a plain setText.
  SetCaptionKeepingMnemonic(*selectAllAction_, enabled ? tr("Unselect ALL") : tr("Select ALL"));
}

void FrmMain::ApplyStartState() {
  // -115 is a value in the threshold bar's logical range, which runs from 0 at the top to -255 at
  // the bottom.
  SetThresholdBar(-115);
  viewScrollBar_->setValue(0);
  view_.ViewStart = 0;
  view_.SelStart = 0;
  view_.SelEnd = 0;
  PassSelectionOn();
  settings_.IgnoreLevel = 0;

  // Disabling the tools menu's menuAction greys the whole Tools menu. "Mnu_SelA" is found through
  // the object name AddEntry gave it.
  for (QAction* off : {convertAction_, saveWavAction_, toolsMenu_->menuAction(), selectAllAction_,
                       undoAction_, saveImageAction_, viewMenu_->findChild<QAction*>("Mnu_SelA")}) {
    off->setEnabled(false);
  }
  SetSelectionGroupEnabled(false);
  goToStartButton_->setEnabled(false);
  goToEndButton_->setEnabled(false);
  waveView_->setEnabled(false);
  blockBar_->setEnabled(false);
  autoLevelButton_->setEnabled(false);

  // Px turns 10035 twips into 669 pixels at 15 twips per pixel. The picture starts at x 60 twips,
  // so its right edge lands at 10095, exactly where the level chart begins. It is registered to
  // grow only after this resize.
  backgroundPicture_->resize(Px(10035), backgroundPicture_->height());
  growingLayout_->Follow(backgroundPicture_, GrowingLayout::kWider | GrowingLayout::kTaller);
  // The combo box gets the items "+0" to "+7", each carrying its offset 0 to 7 as item data. Index
  // 0 selects "+0".
  for (int offset = 0; offset < 8; ++offset)
    byteStartBox_->addItem(QString("+%1").arg(offset), offset);
  byteStartBox_->setCurrentIndex(0);
}

// "Redo." beside "Undo.", and the Space key's play command, also on the view's pop-up menu.
void FrmMain::CreateRedoAndPlayActions() {
  // Undo was added just before convertAction_, so inserting Redo before convertAction_ puts it
  // between "Undo." and "Convert Spectrum." in the bar.
  redoAction_ = Named(new QAction(tr("Redo."), this), "Mnu_Redo", tr("Redo the edit last undone."));
  redoAction_->setShortcuts(
      StandardKeys(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
  redoAction_->setShortcutContext(Qt::WindowShortcut);
  redoAction_->setEnabled(false);
  menuBar()->insertAction(convertAction_, redoAction_);

  playAction_ = Named(new QAction(tr("Play / Stop."), this), "Mnu_Play",
                      tr("Play the selection, or the recording from the view's start; stop it."));
  playAction_->setShortcut(QKeySequence(Qt::Key_Space));
  playAction_->setShortcutContext(Qt::WindowShortcut);
  // Play starts disabled and, like Redo, is enabled only by code that sets it later.
  playAction_->setEnabled(false);
  addAction(playAction_);  // the shortcut works while the pop-up menu is closed
  // The view menu's actions at this point are paste, sep10, SelS, SelE and so on, so value(2) is
  // SelS and play goes in just before it. value(3) is then SelS again, and the new separator lands
  // between play and SelS, below the hidden paste separator.
  viewMenu_->insertAction(viewMenu_->actions().value(2), playAction_);
  viewMenu_->insertSeparator(viewMenu_->actions().value(3));
  connect(playAction_, &QAction::triggered, this, &FrmMain::PlayCommand);
}

}  // namespace morvandell
