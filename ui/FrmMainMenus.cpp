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

#include "blocks/ShowBlocks.h"
#include "common/family_code.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/Twips.h"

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

  Mnu_Wav = AddBarMenu(bar, "Mnu_Wav", "Wav File.");
  Mnu_Load = AddEntry(Mnu_Wav, "Mnu_Load", "Load Wav ...");
  Mnu_Load->setShortcut(QKeySequence::Open);
  connect(Mnu_Load, &QAction::triggered, this, &FrmMain::Mnu_Load_Click);
  Mnu_Save = AddEntry(Mnu_Wav, "Mnu_Save", "Save Wav as ...");
  connect(Mnu_Save, &QAction::triggered, this, &FrmMain::Mnu_Save_Click);

  Mnu_SaveBin = AddBarEntry(bar, "Mnu_SaveBin", "Save Binarys.");
  Mnu_SaveBin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(Mnu_SaveBin, &QAction::triggered, this, &FrmMain::Mnu_SaveBin_Click);
  Mnu_Undo = AddBarEntry(bar, "Mnu_Undo", "Undo.");
  Mnu_Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Mnu_Convert = AddBarEntry(bar, "Mnu_Convert", "Convert Spectrum.");
  connect(Mnu_Convert, &QAction::triggered, this, &FrmMain::Mnu_Convert_Click);
  AddSpacer(bar, "sep51");
  Mnu_SAll = AddBarEntry(bar, "Mnu_SAll", "Select ALL.");

  Mnu_Convert2 = AddBarMenu(bar, "Mnu_Convert2", "Convert selection.");
  const auto convertEntry = [this](const char* name, const char* caption, FamilyCode family) {
    QAction* action = AddEntry(Mnu_Convert2, name, caption);
    connect(action, &QAction::triggered, this, [this, family] { ConvertSelection(family); });
  };
  convertEntry("Mnu_Convert2_S", "Spectrum block.", FamilyCode::Spectrum);
  convertEntry("Mnu_Convert2_R", "Raw bloc.", FamilyCode::Raw);
  Mnu_Convert2->addSeparator()->setObjectName("sep5");
  connect(AddEntry(Mnu_Convert2, "Mnu_Convert2_Z", "ZX81 Block (4/9)."), &QAction::triggered, this,
          &FrmMain::Mnu_Convert2_Z_Click);
  connect(AddEntry(Mnu_Convert2, "Mnu_Convert2_Z2", "ZX81 Block [pause]"), &QAction::triggered,
          this, &FrmMain::Mnu_Convert2_Z2_Click);
  convertEntry("Mnu_BasicodeB", "BasiCode [BIN]", FamilyCode::BasiCode);
  convertEntry("Mnu_Convert5", "Fast Load ZX81(ZXLR844)", FamilyCode::Zxlr8);
  convertEntry("Mnu_Convert4", "CPC raw bloc.", FamilyCode::Cpc);
  convertEntry("Mnu_Convert3", "TO7/70 raw block.", FamilyCode::To7);
  QAction* fiveBips = AddEntry(Mnu_Convert2, "Mnu_Convert6", "5 bips.");
  connect(fiveBips, &QAction::triggered, this, &FrmMain::Mnu_Convert6_Click);
  AddSpacer(bar, "sep52");

  Mnu_Tools = AddBarMenu(bar, "Mnu_Tools", "Tools");
  AddEntry(Mnu_Tools, "Mnu_Rev", "Reverse signal.(All)");
  Mnu_Tools->addSeparator()->setObjectName("sep41");
  AddEntry(Mnu_Tools, "Mnu_Sym", "Auto-correct Symmetry.(All)");
  AddEntry(Mnu_Tools, "Mnu_Clean", "Clean this sample.(All)");
  AddEntry(Mnu_Tools, "Mnu_Redraw", "Redraw harmonics.(All)");
  AddEntry(Mnu_Tools, "mnu_exp", "Adjust low & high values.(All)");
  Mnu_Adj = AddEntry(Mnu_Tools, "Mnu_Adj", "Adjust the signal...");
  Mnu_Tools->addSeparator()->setObjectName("sep4");
  Mnu_RevS = AddEntry(Mnu_Tools, "Mnu_RevS", "Reverse signal.(selection)");
  Mnu_Azim = AddMenu(Mnu_Tools, "Mnu_Azim", "Adjust azimut.(selection)");
  AddEntry(Mnu_Azim, "Mnu_Azim_A", "Auto");

  AddSpacer(bar, "Mnu_Spacer1");
  Mnu_Quit = AddBarEntry(bar, "Mnu_Quit", "Exit.");
  Mnu_Quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(Mnu_Quit, &QAction::triggered, this, &FrmMain::Mnu_Quit_Click);
  AddSpacer(bar, "Mnu_Spacer2");

  // Shortcuts of entries that sit in the bar itself work from anywhere in the window.
  for (QAction* action : {Mnu_SaveBin, Mnu_Undo, Mnu_Quit}) {
    action->setShortcutContext(Qt::WindowShortcut);
  }
  BuildViewPopup();
}

void FrmMain::BuildViewPopup() {
  POPUP = new QMenu(this);
  POPUP->setObjectName("POPUP");
  QAction* paste = AddEntry(POPUP, "Mnu_pastetag", "Paste tag.");
  QAction* sep10 = POPUP->addSeparator();
  sep10->setObjectName("sep10");
  paste->setVisible(false);  // only while the paste preview is on
  sep10->setVisible(false);
  AddEntry(POPUP, "Mnu_SelS", "Selection start.");
  AddEntry(POPUP, "Mnu_SelE", "Selection end.");
  POPUP->addSeparator();
  AddEntry(POPUP, "Mnu_SelA", "Select All.");
  AddEntry(POPUP, "Mnu_SelU", "Unselect.");
  POPUP->addSeparator();
  Mnu_CutS = AddEntry(POPUP, "Mnu_CutS", "Cut Selection.");
  POPUP->addSeparator();
  Mnu_SetS = AddEntry(POPUP, "Mnu_SetS", "Set to Silence.");
  Mnu_AddS = AddEntry(POPUP, "Mnu_AddS", "Add a Silence.");
  POPUP->addSeparator()->setVisible(false);
}

// The selection group: every entry that acts on the selection.
void FrmMain::SetSelectionGroupEnabled(bool enabled) {
  Mnu_Convert2->menuAction()->setEnabled(enabled);
  Mnu_RevS->setEnabled(enabled);
  Mnu_Azim->menuAction()->setEnabled(enabled);
  Mnu_SetS->setEnabled(enabled);
  Mnu_CutS->setEnabled(enabled);
  selectionSet_ = false;
  if (enabled) {
    Mnu_Adj->setEnabled(true);
    selectionSet_ = true;
    Mnu_SAll->setText("Unselect ALL");
  }
}

void FrmMain::ApplyStartState() {
  Mnu_SAll->setText("Select ALL");
  SetVScroll1(-115);
  HScroll1->setValue(0);
  view_.ViewStart = 0;
  store_.SelStart = 0;
  store_.SelEnd = 0;
  settings_.IgnoreLevel = 0;

  for (QAction* off :
       {Mnu_Convert, Mnu_Save, Mnu_Tools->menuAction(), Mnu_SAll, Mnu_Undo, Mnu_SaveBin}) {
    off->setEnabled(false);
  }
  SetSelectionGroupEnabled(false);
  Go2St->setEnabled(false);
  Go2Ed->setEnabled(false);
  Sound_Image->setEnabled(false);
  ShowBlocksBar->setEnabled(false);
  AutoLevel->setEnabled(false);
  undoReady_ = false;

  Image1->resize(Px(10035), Image1->height());
  for (int offset = 0; offset < 8; ++offset) ByteStart->addItem(QString("+%1").arg(offset), offset);
  ByteStart->setCurrentIndex(0);
}

}  // namespace morvandell
