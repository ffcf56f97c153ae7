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
#include "editing/signal_filters.h"
#include "ui/AboutBox.h"
#include "ui/FrmMain.h"
#include "ui/GrowingLayout.h"
#include "ui/SoundImage.h"
#include "ui/Twips.h"
#include "ui/adjust/FrmAdjust.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

namespace {

// The captions carry no keyboard mnemonics: an ampersand in one is shown as itself.
QString Shown(const QString& caption) { return QString(caption).replace('&', "&&"); }

QAction* AddEntry(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(Shown(caption));
  action->setObjectName(name);
  return action;
}

QAction* AddBarEntry(QMenuBar* bar, const char* name, const QString& caption) {
  QAction* action = bar->addAction(Shown(caption));
  action->setObjectName(name);
  return action;
}

QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* menu = parent->addMenu(Shown(caption));
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

QMenu* AddBarMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(Shown(caption));
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

// A disabled "|" entry that shows in the bar between the groups.
void AddSpacer(QMenuBar* bar, const char* name) { AddBarEntry(bar, name, "|")->setEnabled(false); }

}  // namespace

void FrmMain::createActions() {
  QMenuBar* bar = menuBar();

  wavMenu_ = AddBarMenu(bar, "Mnu_Wav", "Wav File.");
  loadAction_ = AddEntry(wavMenu_, "Mnu_Load", "Load Wav ...");
  loadAction_->setShortcut(QKeySequence::Open);
  connect(loadAction_, &QAction::triggered, this, &FrmMain::LoadWav);
  saveWavAction_ = AddEntry(wavMenu_, "Mnu_Save", "Save Wav as ...");
  connect(saveWavAction_, &QAction::triggered, this, &FrmMain::SaveWavAs);

  saveImageAction_ = AddBarEntry(bar, "Mnu_SaveBin", "Save Binarys.");
  saveImageAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(saveImageAction_, &QAction::triggered, this, &FrmMain::SaveTapeImage);
  undoAction_ = AddBarEntry(bar, "Mnu_Undo", "Undo.");
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  convertAction_ = AddBarEntry(bar, "Mnu_Convert", "Convert Spectrum.");
  connect(convertAction_, &QAction::triggered, this, &FrmMain::ConvertSpectrum);
  AddSpacer(bar, "sep51");
  selectAllAction_ = AddBarEntry(bar, "Mnu_SAll", "Select ALL.");

  convertSelectionMenu_ = AddBarMenu(bar, "Mnu_Convert2", "Convert selection.");
  const auto convertEntry = [this](const char* name, const char* caption, FamilyCode family) {
    QAction* action = AddEntry(convertSelectionMenu_, name, caption);
    connect(action, &QAction::triggered, this, [this, family] { ConvertSelection(family); });
  };
  convertEntry("Mnu_Convert2_S", "Spectrum block.", FamilyCode::Spectrum);
  convertEntry("Mnu_Convert2_R", "Raw bloc.", FamilyCode::Raw);
  convertSelectionMenu_->addSeparator()->setObjectName("sep5");
  connect(AddEntry(convertSelectionMenu_, "Mnu_Convert2_Z", "ZX81 Block (4/9)."),
          &QAction::triggered, this, &FrmMain::ConvertZx81PulseCounts);
  connect(AddEntry(convertSelectionMenu_, "Mnu_Convert2_Z2", "ZX81 Block [pause]"),
          &QAction::triggered, this, &FrmMain::ConvertZx81Pauses);
  convertEntry("Mnu_BasicodeB", "BasiCode [BIN]", FamilyCode::BasiCode);
  convertEntry("Mnu_Convert5", "Fast Load ZX81(ZXLR844)", FamilyCode::Zxlr8);
  convertEntry("Mnu_Convert4", "CPC raw bloc.", FamilyCode::Cpc);
  convertEntry("Mnu_Convert3", "TO7/70 raw block.", FamilyCode::To7);
  QAction* fiveBips = AddEntry(convertSelectionMenu_, "Mnu_Convert6", "5 bips.");
  connect(fiveBips, &QAction::triggered, this, &FrmMain::ConvertFiveBips);
  AddSpacer(bar, "sep52");

  toolsMenu_ = AddBarMenu(bar, "Mnu_Tools", "Tools");
  CreateFilterActions();
  toolsMenu_->addAction(FilterAction(kReverseFilter));
  toolsMenu_->addSeparator()->setObjectName("sep41");
  for (const SignalFilter* filter :
       {&kSymmetryFilter, &kCleanFilter, &kRedrawFilter, &kStretchFilter}) {
    toolsMenu_->addAction(FilterAction(*filter));
  }
  adjustAction_ = AddEntry(toolsMenu_, "Mnu_Adj", "Adjust the signal...");
  connect(adjustAction_, &QAction::triggered, this, &FrmMain::OpenAdjustWindow);
  toolsMenu_->addSeparator()->setObjectName("sep4");
  reverseSelectionAction_ = FilterAction(kReverseRangeFilter);
  toolsMenu_->addAction(reverseSelectionAction_);
  azimuthMenu_ = AddMenu(toolsMenu_, "Mnu_Azim", "Adjust azimut.(selection)");
  AddEntry(azimuthMenu_, "Mnu_Azim_A", "Auto");
  toolsMenu_->addSeparator()->setObjectName("conditionSeparator");
  conditionAction_ = AddEntry(toolsMenu_, "conditionAction", "Condition a copy where blocks fail.");
  conditionAction_->setCheckable(true);
  conditionAction_->setChecked(true);
  conditionAction_->setStatusTip(
      "Spectrum decodings: stretches whose blocks fail are decoded again from a copy with hum, "
      "hiss and level evened out; the recording itself is not changed");

  BuildZoomMenu();

  AddSpacer(bar, "Mnu_Spacer1");
  exitAction_ = AddBarEntry(bar, "Mnu_Quit", "Exit.");
  exitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exitAction_, &QAction::triggered, this, &FrmMain::Exit);
  AddSpacer(bar, "Mnu_Spacer2");
  AddHelpMenu(*bar, *this, prompts_);

  // Shortcuts of entries that sit in the bar itself work from anywhere in the window.
  for (QAction* action : {saveImageAction_, undoAction_, exitAction_}) {
    action->setShortcutContext(Qt::WindowShortcut);
  }
  BuildViewMenu();
  CreateRedoAndPlayActions();
}

// The waveform view's zoom: its own menu after "Tools".
void FrmMain::BuildZoomMenu() {
  zoomMenu_ = AddBarMenu(menuBar(), "Mnu_Zoom", "Zoom");
  QAction* zoomIn = AddEntry(zoomMenu_, "Mnu_ZoomIn", "Zoom in");
  zoomIn->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
  connect(zoomIn, &QAction::triggered, this, [this] { ZoomBy(1, waveView_->width() / 2); });
  QAction* zoomOut = AddEntry(zoomMenu_, "Mnu_ZoomOut", "Zoom out");
  zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  connect(zoomOut, &QAction::triggered, this, [this] { ZoomBy(-1, waveView_->width() / 2); });
  QAction* fit = AddEntry(zoomMenu_, "Mnu_ZoomFit", "Whole recording");
  fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  connect(fit, &QAction::triggered, this, &FrmMain::ZoomToFit);
  for (QAction* action : zoomMenu_->actions()) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);  // the shortcuts work while the menu is closed
  }
}

void FrmMain::BuildViewMenu() {
  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName("POPUP");
  pasteTagAction_ = AddEntry(viewMenu_, "Mnu_pastetag", "Paste tag.");
  pasteSeparator_ = viewMenu_->addSeparator();
  pasteSeparator_->setObjectName("sep10");
  pasteTagAction_->setVisible(false);  // only while the paste preview is on
  pasteSeparator_->setVisible(false);
  AddEntry(viewMenu_, "Mnu_SelS", "Selection start.");
  AddEntry(viewMenu_, "Mnu_SelE", "Selection end.");
  viewMenu_->addSeparator();
  AddEntry(viewMenu_, "Mnu_SelA", "Select All.");
  AddEntry(viewMenu_, "Mnu_SelU", "Unselect.");
  viewMenu_->addSeparator();
  cutSelectionAction_ = AddEntry(viewMenu_, "Mnu_CutS", "Cut Selection.");
  viewMenu_->addSeparator();
  setSilenceAction_ = AddEntry(viewMenu_, "Mnu_SetS", "Set to Silence.");
  addSilenceAction_ = AddEntry(viewMenu_, "Mnu_AddS", "Add a Silence.");
  viewMenu_->addSeparator()->setVisible(false);
}

// The selection group: every entry that acts on the selection.
void FrmMain::SetSelectionGroupEnabled(bool enabled) {
  convertSelectionMenu_->menuAction()->setEnabled(enabled);
  reverseSelectionAction_->setEnabled(enabled);
  azimuthMenu_->menuAction()->setEnabled(enabled);
  setSilenceAction_->setEnabled(enabled);
  cutSelectionAction_->setEnabled(enabled);
  adjustWindow_->SetSelectionButtonsEnabled(enabled);
  selectionSet_ = false;
  if (enabled) {
    adjustAction_->setEnabled(true);
    selectionSet_ = true;
    selectAllAction_->setText("Unselect ALL");
  }
}

void FrmMain::ApplyStartState() {
  selectAllAction_->setText("Select ALL");
  SetThresholdBar(-115);
  viewScrollBar_->setValue(0);
  view_.ViewStart = 0;
  store_.SelStart = 0;
  store_.SelEnd = 0;
  settings_.IgnoreLevel = 0;

  for (QAction* off : {convertAction_, saveWavAction_, toolsMenu_->menuAction(), selectAllAction_,
                       undoAction_, saveImageAction_}) {
    off->setEnabled(false);
  }
  SetSelectionGroupEnabled(false);
  goToStartButton_->setEnabled(false);
  goToEndButton_->setEnabled(false);
  waveView_->setEnabled(false);
  blockBar_->setEnabled(false);
  autoLevelButton_->setEnabled(false);

  backgroundPicture_->resize(Px(10035), backgroundPicture_->height());
  growingLayout_->Follow(backgroundPicture_, GrowingLayout::kWider | GrowingLayout::kTaller);
  for (int offset = 0; offset < 8; ++offset)
    byteStartBox_->addItem(QString("+%1").arg(offset), offset);
  byteStartBox_->setCurrentIndex(0);
}

// "Redo." beside "Undo.", and the Space key's play command, also on the view's pop-up menu.
void FrmMain::CreateRedoAndPlayActions() {
  redoAction_ = new QAction("Redo.", this);
  redoAction_->setObjectName("Mnu_Redo");
  redoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  redoAction_->setShortcutContext(Qt::WindowShortcut);
  redoAction_->setEnabled(false);
  menuBar()->insertAction(convertAction_, redoAction_);

  playAction_ = new QAction("Play / Stop.", this);
  playAction_->setObjectName("Mnu_Play");
  playAction_->setShortcut(QKeySequence(Qt::Key_Space));
  playAction_->setShortcutContext(Qt::WindowShortcut);
  playAction_->setEnabled(false);
  addAction(playAction_);  // the shortcut works while the pop-up menu is closed
  viewMenu_->insertAction(viewMenu_->actions().value(2), playAction_);
  viewMenu_->insertSeparator(viewMenu_->actions().value(3));
  connect(playAction_, &QAction::triggered, this, &FrmMain::PlayCommand);
}

}  // namespace morvandell
