// The main window end to end, offscreen, with real widgets: menu states, a tape2wav render
// loaded through the scripted open dialog, the decoder controls, the save commands and the exit.
#include <sys/stat.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <memory>
#include <tuple>

#include "audio/wav_reader.h"
#include "audio/wav_writer.h"
#include "blocks/block_texts.h"
#include "common/time_text.h"
#include "common/version.h"
#include "decoder/level_chart.h"
#include "main_window_fixture.h"
#include "tests/support/spectrum_signal.h"
#include "ui/FrmMain.h"
#include "ui/QuitOnSignals.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"
#include "ui/widgets/LevelPic.h"
#include "ui/widgets/ShowBlocks.h"

using namespace morvandell;
using namespace morvandell::testing;

namespace {

// The recording at `from` with a minute of hiss just over the threshold ahead of it: the hiss's
// short pulses outnumber the tape's bits, so the likeliest pair of bands is the hiss's own.
bool WriteWithHissAhead(const QString& from, const QString& to) {
  // The render is read only for its samples. A failed read returns false before anything is
  // written, so the caller never loads a half-made file.
  SampleStore render;
  if (!LoadSamples(from.toStdString(), render)) return false;
  // Sixty seconds of hiss at the store's rate go first, so the decoder meets the hiss's short
  // pulses before any tape bit. The render's own samples then follow unchanged.
  std::vector<uint8_t> samples = testing::Hiss(60 * kStoreRate);
  samples.insert(samples.end(), render.WaveData.begin(), render.WaveData.end());
  // The result is whatever Save_Wav reports, and the caller checks it before loading `to`.
  return Save_Wav(samples, to.toStdString()).ok();
}

}  // namespace

// Each slot runs on a window opened fresh by init and closed by cleanup. The source tape is
// rendered once, in initTestCase. The fixture's prompts_ records the dialogs and message boxes the
// window raises and hands out the answers queued in fileAnswers and textAnswers. Those answers
// must therefore be queued before the command that asks for them is triggered.
class FrmMainTest : public QObject, private MainWindowFixture {
  Q_OBJECT

 private:
  // The block list is looked up by object name on each call, so it always belongs to the window
  // that init opened for the current slot.
  QTreeWidget* List() { return Find<QTreeWidget>("ListView"); }

  // Picks the trigger level with "Auto" and decodes the whole recording.
  void Decode() {
    // "Auto" sets the trigger level before the convert runs. The decode therefore never starts
    // with "-?-" still in the box, which would send it down the automatic-level path.
    Find<QPushButton>("AutoLevel")->click();
    Action("Mnu_Convert")->trigger();
  }
  // The columns read below are 0 type, 1 codes, 2 name, 3 length and 4 check, the order that
  // listRowsFollowTheDecoder and autoAndConvertDecodeAsTheCommandLine compare.
  QString Column(int row, int column) { return List()->topLevelItem(row)->text(column); }
  // Returns the first row whose name column starts with `prefix`, or -1 when none does. Callers
  // compare with -1 to prove that a block is absent.
  int RowNamed(const QString& prefix) {
    for (int row = 0; row < List()->topLevelItemCount(); ++row) {
      if (Column(row, 2).startsWith(prefix)) return row;
    }
    return -1;
  }

 private slots:
  // The render is made once for all slots, and each test loads it again through LoadRender.
  void initTestCase() { RenderSourceTap(); }
  // QVERIFY here fails the slot before its body runs if the window cannot be opened.
  void init() { QVERIFY(OpenWindow()); }
  void cleanup() { CloseWindow(); }

  // One row per action or widget name, giving the enabled state expected before any load, after a
  // load and after a full decode.
  void entryStates_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("afterLoad");
    QTest::addColumn<bool>("afterConvert");
    // Only "Save Binarys." changes with a decoding of the whole recording.
    const auto row = [](const char* name, bool atStart, bool afterLoad) {
      // afterConvert is derived rather than listed. For example, row("Mnu_SaveBin", false, false)
      // expects false, false, true, while row("Mnu_Undo", false, false) stays false in all three
      // states.
      const bool afterConvert = afterLoad || QByteArray(name) == "Mnu_SaveBin";
      QTest::newRow(name) << QString(name) << atStart << afterLoad << afterConvert;
    };
    row("Mnu_Load", true, true);
    row("Mnu_Save", false, true);
    row("Mnu_SaveBin", false, false);
    row("Mnu_Undo", false, false);
    row("Mnu_Convert", false, true);
    row("Mnu_SAll", false, true);
    row("Mnu_Convert2", false, false);
    row("Mnu_Tools", false, true);
    row("Mnu_Adj", true, true);
    row("Mnu_RevS", false, false);
    row("Mnu_Azim", false, false);
    row("Mnu_SetS", false, false);
    row("Mnu_CutS", false, false);
    row("Mnu_AddS", true, true);
    row("Mnu_Quit", true, true);
    row("Mnu_About", true, true);
    row("Go2St", false, false);
    row("Go2Ed", false, false);
    row("Sound_Image", false, true);
    row("ShowBlocks", false, true);
    row("AutoLevel", false, true);
  }

  void entryStates() {
    QFETCH(QString, name);
    QFETCH(bool, atStart);
    QFETCH(bool, afterLoad);
    QFETCH(bool, afterConvert);
    // Menu entries are QActions, while names such as Sound_Image, ShowBlocks and AutoLevel are
    // widgets. The lookup therefore tries an action first and falls back to a widget.
    const auto enabled = [&] {
      if (auto* action = window_->findChild<QAction*>(name)) return action->isEnabled();
      return window_->findChild<QWidget*>(name)->isEnabled();
    };
    // The three checks run in order on one window: at start, after LoadRender, and after Decode.
    QCOMPARE(enabled(), atStart);
    LoadRender();
    QCOMPARE(enabled(), afterLoad);
    Decode();
    QCOMPARE(enabled(), afterConvert);
  }

  // Every entry's caption as the menus show it: mnemonic markers taken out, "&&" shown as "&".
  void captionsAsShown() {
    // Object names paired with their captions after mnemonic handling. Spacer entries are the ones
    // whose caption is "|".
    const QList<QPair<const char*, const char*>> captions{
        {"Mnu_Wav", "Wav File."},
        {"Mnu_Load", "Load Wav ..."},
        {"Mnu_Save", "Save Wav as ..."},
        {"Mnu_SaveBin", "Save Binarys."},
        {"Mnu_Undo", "Undo."},
        {"Mnu_Convert", "Convert Spectrum."},
        {"sep51", "|"},
        {"Mnu_SAll", "Select ALL"},
        {"Mnu_Convert2", "Convert selection."},
        {"Mnu_Convert2_S", "Spectrum block."},
        {"Mnu_Convert2_R", "Raw bloc."},
        {"Mnu_Convert2_Z", "ZX81 Block (4/9)."},
        {"Mnu_Convert2_Z2", "ZX81 Block [pause]"},
        {"Mnu_BasicodeB", "BasiCode [BIN]"},
        {"Mnu_Convert5", "Fast Load ZX81(ZXLR844)"},
        {"Mnu_Convert4", "CPC raw bloc."},
        {"Mnu_Convert3", "TO7/70 raw block."},
        {"Mnu_Convert6", "5 bips."},
        {"sep52", "|"},
        {"Mnu_Tools", "Tools"},
        {"Mnu_Rev", "Reverse signal.(All)"},
        {"Mnu_Sym", "Auto-correct Symmetry.(All)"},
        {"Mnu_Clean", "Clean this sample.(All)"},
        {"Mnu_Redraw", "Redraw harmonics.(All)"},
        {"mnu_exp", "Adjust low & high values.(All)"},
        {"Mnu_Adj", "Adjust the signal..."},
        {"Mnu_RevS", "Reverse signal.(selection)"},
        {"Mnu_Azim", "Adjust azimuth (selection)"},
        {"Mnu_Azim_A", "Auto"},
        {"Mnu_Spacer1", "|"},
        {"Mnu_Quit", "Exit."},
        {"Mnu_Spacer2", "|"},
        {"Mnu_Help", "Help"},
        {"Mnu_About", "About Morvandell"},
        {"Mnu_pastetag", "Paste tag."},
        {"Mnu_SelS", "Selection start."},
        {"Mnu_SelE", "Selection end."},
        {"Mnu_SelA", "Select All."},
        {"Mnu_SelU", "Unselect."},
        {"Mnu_CutS", "Cut Selection."},
        {"Mnu_SetS", "Set to Silence."},
        {"Mnu_AddS", "Add a Silence."},
    };
    // "&&" is parked as the control character 0x1F so that removing the single "&" markers cannot
    // touch it, and it is then put back as one "&". For example, "&Adjust low && high" becomes
    // "Adjust low & high".
    const auto shown = [](QString text) {
      text.replace("&&", QChar(0x1F));
      text.remove('&');
      return text.replace(QChar(0x1F), "&");
    };
    for (const auto& [name, caption] : captions) {
      QAction* action = Action(name);
      // A missing object name fails here, with the name printed, instead of reaching the
      // comparison with a null action.
      QVERIFY2(action != nullptr, name);
      QCOMPARE(shown(action->text()), QString(caption));
    }
  }

  // Every entry of the bar and its menus keeps an Alt letter while captions change: "Select
  // ALL" turning into "Unselect ALL" and back.
  void captionsKeepTheirMnemonics() {
    // Collects each non-separator caption that has no "&" left once "&&" is removed, walking
    // submenus recursively. An empty joined text means every entry has its Alt letter.
    const auto missing = [this] {
      QStringList without;
      std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (const QAction* action : actions) {
          if (action->isSeparator() || action->text() == "|") continue;
          // Removing "&&" first keeps a literal ampersand from counting as a mnemonic marker.
          if (!QString(action->text()).remove("&&").contains('&')) without << action->text();
          if (action->menu()) walk(action->menu()->actions());
        }
      };
      walk(window_->menuBar()->actions());
      return without.join(", ");
    };
    // Checked three times: at start, after Mnu_SAll renames itself to "Unselect ALL", and after it
    // renames itself back. Either rename could drop the marker.
    QCOMPARE(missing(), QString());
    LoadRender();
    // "Select ALL" is only enabled once a recording is loaded, as the entryStates rows show.
    Action("Mnu_SAll")->trigger();
    QVERIFY(Action("Mnu_SAll")->text().remove(QChar('&')) == "Unselect ALL");
    QCOMPARE(missing(), QString());
    Action("Mnu_SAll")->trigger();
    QVERIFY(Action("Mnu_SAll")->text().remove(QChar('&')) == "Select ALL");
    QCOMPARE(missing(), QString());
  }

  // The platform's standard keys where the command has one, besides the keys the window always
  // had; and every menu entry says in the status bar what it does.
  void standardKeysAndStatusTips() {
    // Each command is listed with its standard key and an extra sequence the window keeps. An
    // empty third sequence means only the platform's standard bindings are required.
    const QList<std::tuple<const char*, QKeySequence::StandardKey, QKeySequence>> keys{
        {"Mnu_Load", QKeySequence::Open, QKeySequence("Ctrl+O")},
        {"Mnu_SaveBin", QKeySequence::Save, QKeySequence("Ctrl+S")},
        {"Mnu_Undo", QKeySequence::Undo, QKeySequence("Ctrl+Z")},
        {"Mnu_Redo", QKeySequence::Redo, QKeySequence("Ctrl+Shift+Z")},
        {"Mnu_Quit", QKeySequence::Quit, QKeySequence("Ctrl+Q")},
        {"Mnu_SelA", QKeySequence::SelectAll, QKeySequence()},
        {"Mnu_ZoomIn", QKeySequence::ZoomIn, QKeySequence("Ctrl+=")},
        {"Mnu_ZoomOut", QKeySequence::ZoomOut, QKeySequence("Ctrl+-")}};
    for (const auto& [name, standard, kept] : keys) {
      // keyBindings gives the platform's list for the standard key, which may hold several
      // sequences or none. Every sequence in that list, plus the kept one, must be among the
      // action's shortcuts.
      QList<QKeySequence> expected = QKeySequence::keyBindings(standard);
      if (!kept.isEmpty()) expected << kept;
      for (const QKeySequence& key : expected)
        QVERIFY2(Action(name)->shortcuts().contains(key), qPrintable(name + key.toString()));
    }

    // Every entry of the menu bar, of its menus and submenus, and of the pop-up menus of the
    // view, the block list and the level chart.
    QList<QAction*> entries = Find<QMenu>("POPUP")->actions() + Find<QMenu>("POPUP4")->actions() +
                              Find<QMenu>("POP3")->actions();
    // A breadth-first walk: each menu's actions are appended to `pending`, so submenus at any
    // depth are visited and added to `entries`.
    QList<QAction*> pending = window_->menuBar()->actions();
    while (!pending.isEmpty()) {
      QAction* entry = pending.takeFirst();
      entries << entry;
      if (entry->menu()) pending << entry->menu()->actions();
    }
    for (QAction* entry : entries) {
      // Separators and the "|" spacer entries have no status tip, so they are skipped.
      if (entry->isSeparator() || entry->text() == "|") continue;
      QVERIFY2(!entry->statusTip().isEmpty(), qPrintable(entry->objectName()));
    }
  }

  // The time boxes show the times of the longest recording whole; a wider text would show only
  // its end ("699:9" for 3699.9 s).
  void timeBoxesHoldTheLongestTimes() {
    // The last sample index of the longest recording the store accepts gives the widest texts
    // either time box can ever show.
    const int64_t last = kMaxStoreSamples - 1;
    const QList<QPair<const char*, QString>> widest{
        {"Time", QString::fromStdString(SecondsTimeText(last, kStoreRate))},
        {"TimeM", QString::fromStdString(MinutesTimeText(last, kStoreRate))}};
    for (const auto& [name, text] : widest) {
      auto* box = Find<QLineEdit>(name);
      // The frame width is read from the box's own style, so the available room is right for
      // whichever style the offscreen run uses.
      const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
      const int room = box->width() - 2 * frame - 4;  // QLineEdit keeps 2 pixels each side
      // The text's advance in the box's own font must fit that room; a wider text makes the box
      // scroll to show only its end.
      QVERIFY2(box->fontMetrics().horizontalAdvance(text) <= room, qPrintable(text));
    }
  }

  // The About box names the version that --version prints, over the window.
  void aboutShowsTheVersion() {
    // The About box goes through the fixture's prompts, so it is recorded instead of shown, and
    // exactly one message is expected.
    Action("Mnu_About")->trigger();
    QCOMPARE(prompts_->messages.size(), size_t{1});
    const MessageRequest& about = prompts_->messages[0];
    // The owner must be the main window itself, so the box is placed over it.
    QCOMPARE(about.owner, window_.get());
    QCOMPARE(about.title, QString("About Morvandell"));
    QVERIFY2(about.text.startsWith(QString("Morvandell %1\n").arg(kVersion)),
             qPrintable(about.text));
  }

  // Checks the fixed texts before any load, then the open dialog's request and the window's texts
  // after LoadRender.
  void startAndLoadTexts() {
    QCOMPARE(window_->windowTitle(), QString("Morvandell 1.62"));
    QCOMPARE(Action("Mnu_SAll")->text().remove(QChar('&')), QString("Select ALL"));
    QCOMPARE(Find<QLineEdit>("Azimut")->text(), QString("140"));
    QCOMPARE(Find<QLineEdit>("Setlevel")->text(), QString("-?-"));
    QCOMPARE(Find<QLineEdit>("I_Level")->text(), QString("0"));
    auto* byteStart = Find<QComboBox>("ByteStart");
    // ByteStart offers eight offsets, "+0" to "+7", with "+0" chosen at start.
    QCOMPARE(byteStart->count(), 8);
    QCOMPARE(byteStart->itemText(7), QString("+7"));
    QCOMPARE(byteStart->currentText(), QString("+0"));
    QVERIFY(!Find<QWidget>("Info")->isVisible());
    QVERIFY(!Find<QWidget>("wait")->isVisible());

    LoadRender();
    // LoadRender answers exactly one open dialog. Its recorded request holds the kind, owner,
    // folder, title and filters the window asked with.
    QCOMPARE(prompts_->fileQuestions.size(), size_t{1});
    const FileDialogRequest& asked = prompts_->fileQuestions[0];
    QCOMPARE(asked.kind, FileDialogKind::Open);
    QCOMPARE(asked.owner, window_.get());
    QCOMPARE(asked.initialDir, QDir::homePath());  // nothing loaded yet, no folder used
    QCOMPARE(asked.title, QString("Load a 'WAV' file..."));
    QCOMPARE(asked.filters.front().patterns,
             QStringList({"*.wav", "*.flac", "*.aiff", "*.aif", "*.ogg", "*.mp3", "*.raw"}));
    // "[*]" is Qt's placeholder for the modified marker in a window title, so the title holds the
    // file name followed by that placeholder.
    QCOMPARE(window_->windowTitle(), QFileInfo(wavPath_).fileName() + "[*] - Morvandell");
    QVERIFY(Find<QLabel>("StatusBar1")->text().startsWith("Info: 22050Hz - mono - 8 bits - "));
    QVERIFY(Find<QWidget>("Info")->isVisible());
    QVERIFY(!Find<QWidget>("wait")->isVisible());
    // A clean render leaves no error marks: every entry of ErrorMarks must be zero.
    const std::vector<int16_t>& marks = window_->Store().ErrorMarks;
    QVERIFY(std::all_of(marks.begin(), marks.end(), [](int16_t mark) { return mark == 0; }));
  }

  // The rows show the entries of the decoder's list, measured and then decoded.
  void listRowsFollowTheDecoder() {
    LoadRender();
    // The row count must equal the decoder's list size. Each row's first four columns must match
    // the texts the block-text helpers derive from its entry, taken in list order.
    const auto compareRows = [this] {
      const BlockList& blocks = window_->Blocks();
      QCOMPARE(List()->topLevelItemCount(), int(blocks.size()));
      int row = 0;
      for (const BlockEntry& entry : blocks) {
        QCOMPARE(Column(row, 0), QString::fromStdString(TypeText(entry)));
        QCOMPARE(Column(row, 1), QString::fromStdString(CodesText(entry)));
        QCOMPARE(Column(row, 2), QString::fromStdString(NameText(entry)));
        QCOMPARE(Column(row, 3), QString::fromStdString(LengthText(entry)));
        ++row;
      }
    };
    compareRows();
    // "---" names an entry that was measured but not decoded yet, so this proves the measured list
    // is shown before any decode.
    QVERIFY(RowNamed("---") >= 0);  // measured, not decoded yet
    Decode();
    compareRows();
  }

  // All five columns lie inside the list, with and without its vertical scroll bar.
  void columnsFitTheList() {
    QTreeWidget* list = List();
    // The fifth column's right edge must lie inside the viewport with no horizontal scroll bar,
    // and the column must be at least as wide as its "Check:" heading.
    const auto fits = [list] {
      QHeaderView* header = list->header();
      const int checkRight = header->sectionViewportPosition(4) + header->sectionSize(4);
      return !list->horizontalScrollBar()->isVisible() && checkRight <= list->viewport()->width() &&
             header->sectionSize(4) >= header->fontMetrics().horizontalAdvance("Check:");
    };
    QVERIFY(fits());
    LoadRender();
    Decode();
    // Twenty extra rows force the vertical scroll bar to appear, which narrows the viewport; the
    // columns must still fit after that.
    for (int i = 0; i < 20; ++i)
      list->addTopLevelItem(new QTreeWidgetItem(QStringList{"Silence:"}));
    // QTRY_VERIFY waits because the scroll bar only appears once the layout has run in the event
    // loop.
    QTRY_VERIFY(list->verticalScrollBar()->isVisible());
    QVERIFY(fits());
  }

  void convertSpectrumNamesTheBlocks() {
    LoadRender();
    Decode();
    // The header row must come before its data row. The header's name must show all ten characters
    // of the tape name inside quotes.
    const int header = RowNamed("Header of");
    const int data = RowNamed("Spectrum data bloc.");
    QVERIFY2(header >= 0 && data > header, "a header, then its data block");
    QCOMPARE(Column(header, 2), QString("Header of \"morvandell\""));  // all ten characters
    QCOMPARE(Column(header, 4), QString("OK"));
    QCOMPARE(Column(data, 4), QString("OK"));
    QVERIFY(Action("Mnu_SaveBin")->isEnabled());
  }

  // A threshold typed beyond the 32-bit range is held at its largest value, where every sample
  // is silence; it must not wrap round to 130 (2^32 + 130) and decode as usual.
  void hugeThresholdDoesNotWrap() {
    LoadRender();
    // "Auto" runs first, so the trigger level is set and only the oversized threshold differs from
    // a normal decode.
    Find<QPushButton>("AutoLevel")->click();
    Find<QLineEdit>("Azimut")->setText("4294967426");
    Action("Mnu_Convert")->trigger();
    // A -1 from RowNamed for both names proves that neither the header nor the data block was
    // decoded.
    QCOMPARE(RowNamed("Header of"), -1);
    QCOMPARE(RowNamed("Spectrum data bloc."), -1);
  }

  void levelChartClickSetsTriggerLevel() {
    LoadRender();
    auto* chart = Find<LevelPic>("LevelPic");
    // The load must have measured pulses, so the chart has a positive maximum to map a click's
    // height onto.
    QVERIFY(chart->PulseMax() > 0);
    // The top, a third of the way down and the bottom row are each clicked. The expected text
    // comes from LevelValueAt with the same height and maximum, so the test follows whatever
    // mapping that helper uses.
    for (int y : {0, chart->height() / 3, chart->height() - 1}) {
      QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(20, y));
      QCOMPARE(Find<QLineEdit>("Setlevel")->text(),
               QString::number(LevelValueAt(y, chart->height(), chart->PulseMax())));
    }
  }

  void ignoreLevelFromChartPopup() {
    LoadRender();
    auto* chart = Find<LevelPic>("LevelPic");
    const int y = chart->height() - 20;
    // A right press opens the chart's level menu. Its POP3_Ignore entry then takes the ignore
    // level from the height that was pressed.
    QTest::mousePress(chart, Qt::RightButton, {}, QPoint(20, y));
    QVERIFY(chart->LevelMenu()->isVisible());
    chart->LevelMenu()->findChild<QAction*>("POP3_Ignore")->trigger();
    chart->LevelMenu()->close();
    const int32_t expected = LevelValueAt(y, chart->height(), chart->PulseMax());
    QCOMPARE(Find<QLineEdit>("I_Level")->text(), QString::number(expected));
    // Both the box and the settings that the decoder reads must hold the same value.
    QCOMPARE(window_->Settings().IgnoreLevel, expected);
  }

  // Only "Surfaces." is offered; the other two buttons are disabled and change nothing.
  void methodPanel() {
    // Clicks on all three buttons, the disabled ones included, must leave the measuring method at
    // kSurfaces.
    for (const char* button : {"Meth_cap1", "Meth_cap2", "Meth_cap0"}) {
      QTest::mouseClick(Find<QWidget>(button), Qt::LeftButton);
      QCOMPARE(window_->Settings().MeasureMethod, int32_t{kSurfaces});
    }
    QVERIFY(Find<QWidget>("Meth_cap0")->isEnabled());
    QVERIFY(!Find<QWidget>("Meth_cap1")->isEnabled());
    // The chosen button's text is drawn in full red (255, 0, 0) and the other buttons' text in the
    // darker (192, 0, 0).
    const QColor chosen = Find<QWidget>("Meth_cap0")->palette().color(QPalette::WindowText);
    const QColor other = Find<QWidget>("Meth_cap2")->palette().color(QPalette::WindowText);
    QCOMPARE(chosen, QColor(255, 0, 0));
    QCOMPARE(other, QColor(192, 0, 0));
  }

  void autoShowsTheLevelLine() {
    LoadRender();
    auto* chart = Find<LevelPic>("LevelPic");
    // The level line stays hidden after a load until a trigger level is set.
    QVERIFY(!chart->LevelLineVisible());
    Find<QPushButton>("AutoLevel")->click();
    QVERIFY(chart->LevelLineVisible());
    QVERIFY(Find<QLineEdit>("Setlevel")->text().toInt() > 0);
  }

  // "Auto" then "Convert Spectrum." choose the levels `morvandell-cli decode` chooses and show
  // its blocks, on a recording where the likeliest pair of bands would decode nothing.
  void autoAndConvertDecodeAsTheCommandLine() {
    // The copy with hiss ahead is written into the test folder and then loaded through the open
    // dialog like any other recording.
    const QString path = dir_.filePath("hiss.wav");
    QVERIFY(WriteWithHissAhead(wavPath_, path));
    prompts_->fileAnswers.push_back(path);
    Action("Mnu_Load")->trigger();
    Decode();
    QVERIFY(prompts_->messages.empty());

    // The command-line tool at MORVANDELL_CLI decodes the same file and prints its chosen levels
    // and blocks as JSON on standard output.
    QProcess cli;
    cli.start(MORVANDELL_CLI, {"decode", path, "--json"});
    // Allows up to 120 seconds, since this recording is a minute longer than the render.
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    const QJsonObject run = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    // The threshold, trigger and ignore boxes must show the numbers the tool reports under
    // "threshold", "trigger" and "ignore".
    QCOMPARE(Find<QLineEdit>("Azimut")->text(), QString::number(run["threshold"].toInt()));
    QCOMPARE(Find<QLineEdit>("Setlevel")->text(), QString::number(run["trigger"].toInt()));
    QCOMPARE(Find<QLineEdit>("I_Level")->text(), QString::number(run["ignore"].toInt()));
    QCOMPARE(window_->Settings().IgnoreLevel, run["ignore"].toInt());
    QVERIFY(Find<LevelPic>("LevelPic")->IgnoreLineVisible());

    const QJsonArray blocks = run["blocks"].toArray();
    QCOMPARE(List()->topLevelItemCount(), blocks.size());
    // Each JSON block's five fields map in order onto the list's five columns, row by row.
    for (int row = 0; row < blocks.size(); ++row) {
      const QJsonObject block = blocks[row].toObject();
      int column = 0;
      for (const char* field : {"type", "codes", "name", "length", "check"})
        QCOMPARE(Column(row, column++), block[field].toString());
    }
    const int header = RowNamed("Header of");
    QVERIFY(header >= 0);
    QCOMPARE(Column(header, 4), QString("OK"));
    QCOMPARE(Column(RowNamed("Spectrum data bloc."), 4), QString("OK"));
  }

  // With "Condition a copy where blocks fail." checked (the default), "Convert Spectrum." decodes
  // a hum-laden block again from a conditioned copy; the recording shown keeps its samples.
  void conditionEntryRecoversAHumLadenBlock() {
    LoadRender();
    Decode();
    // The data block's first sample is found by its name. It must lie more than 5000 samples in,
    // because the hum starts 5000 samples before it.
    int64_t data_start = -1;
    for (const BlockEntry& entry : window_->Blocks())
      if (entry.Name && entry.Name->starts_with("Spectrum data")) data_start = entry.FirstSample;
    QVERIFY(data_start > 5000);
    std::vector<uint8_t> samples = window_->Store().WaveData;
    // The tape at a third of its level, hum of 50 Hz and a shift over the data block.
    for (size_t i = 0; i < samples.size(); ++i) {
      const bool hummed = static_cast<int64_t>(i) >= data_start - 5000;
      const double hum =
          hummed ? 30 + 50 * std::sin(2 * M_PI * 50 * static_cast<double>(i) / kStoreRate) : 0;
      // Each sample's swing around 128 is cut to a third, and in the hummed part it is shifted up
      // by 30 plus a 50 Hz sine of amplitude 50. For example, a sample of 200 at a sine peak
      // becomes 128 + 24 + 80 = 232.
      const double level = 128 + (samples[i] - 128) / 3.0 + hum;
      // lround and clamp keep the result within 0..255 before the narrowing cast.
      samples[i] = static_cast<uint8_t>(std::clamp(std::lround(level), 0L, 255L));
    }
    const QString path = dir_.filePath("hum.wav");
    QVERIFY(Save_Wav(samples, path.toStdString()).ok());
    // LoadFile is called directly, so no open-dialog answer needs to be queued.
    window_->LoadFile(path);
    // The samples as loaded are kept, to prove that the conditioned decode leaves the recording
    // shown untouched.
    const std::vector<uint8_t> loaded = window_->Store().WaveData;
    // Collects the check column's non-empty texts, one per decoded block.
    const auto checks = [this] {
      QStringList texts;
      for (int row = 0; row < List()->topLevelItemCount(); ++row)
        if (!Column(row, 4).isEmpty()) texts << Column(row, 4);
      return texts;
    };

    QAction* condition = Action("conditionAction");
    QVERIFY(condition->isCheckable() && condition->isChecked());
    condition->setChecked(false);
    Decode();
    // With conditioning off, fewer than two blocks pass. This shows the hum really damages the
    // recording before the conditioned copy is tried.
    QVERIFY(checks().count("OK") < 2);
    condition->setChecked(true);
    Decode();
    QCOMPARE(checks(), QStringList({"OK", "OK"}));
    QStringList sources;
    for (int row = 0; row < List()->topLevelItemCount(); ++row)
      sources << List()->topLevelItem(row)->toolTip(4).section(',', 0, 0);
    QVERIFY(sources.contains("Repaired with conditioned copy"));
    QCOMPARE(window_->Store().WaveData, loaded);
  }

  void saveBinarysWritesTheSourceTap() {
    LoadRender();
    Decode();
    const QString target = dir_.filePath("copy.tap");
    prompts_->fileAnswers.push_back(target);
    Action("Mnu_SaveBin")->trigger();
    const FileDialogRequest& asked = prompts_->fileQuestions.back();
    QCOMPARE(asked.title, QString("Save the result file..."));
    // The dialog suggests "render.tzx" from the loaded file's name, in the recording's own folder.
    QCOMPARE(asked.fileName, QString("render.tzx"));
    QCOMPARE(asked.initialDir, QFileInfo(wavPath_).canonicalPath());
    // Three filters are offered, the second being the TAP one. A .tap name writes a plain TAP that
    // must equal the source tape byte for byte.
    QCOMPARE(asked.filters.size(), size_t{3});
    QCOMPARE(asked.filters[1].description, QString("Tape files (*.TAP)"));
    QCOMPARE(asked.filters[1].patterns, QStringList{"*.tap"});
    QVERIFY(prompts_->messages.empty());
    QCOMPARE(ReadAll(target), ReadAll(tapPath_));
  }

  // Each row gives the name typed in the save dialog, the answer to the format question ("unasked"
  // when no question may be raised), the file that must appear, and the Result frame's title
  // afterwards.
  void extensionQuestion_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("frameTitle");
    QTest::newRow("tap in lower case") << "game"
                                       << "tap"
                                       << "game.tap"
                                       << "tap";
    QTest::newRow("TAP") << "game"
                         << "TAP"
                         << "game.TAP"
                         << "TAP";
    // An answer other than TAP, such as "wav", or an empty answer from a cancelled question, falls
    // back to TZX with an upper-case extension.
    QTest::newRow("wav") << "game"
                         << "wav"
                         << "game.TZX"
                         << "TZX";
    QTest::newRow("cancelled") << "game"
                               << ""
                               << "game.TZX"
                               << "TZX";
    // A typed extension, ".TAP" or ".tzx", is taken as given, no question is asked, and the frame
    // keeps its "Result :" title.
    QTest::newRow("typed .TAP") << "game.TAP"
                                << "unasked"
                                << "game.TAP"
                                << "Result :";
    QTest::newRow("default name") << "MyTape.tzx"
                                  << "unasked"
                                  << "MyTape.tzx"
                                  << "Result :";
  }

  void extensionQuestion() {
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QString, frameTitle);
    LoadRender();
    Decode();
    prompts_->fileAnswers.push_back(dir_.filePath(typed));
    prompts_->textAnswers.push_back(answer);
    Action("Mnu_SaveBin")->trigger();
    // On "unasked" rows no format question may be raised, so the text answer queued above is left
    // unused.
    const bool asked = answer != "unasked";
    QCOMPARE(prompts_->textQuestions.size(), size_t{asked ? 1u : 0u});
    if (asked) {
      QCOMPARE(prompts_->textQuestions[0].title, QString("File Format:"));
      QCOMPARE(prompts_->textQuestions[0].defaultAnswer, QString("TZX"));
    }
    QCOMPARE(Find<QGroupBox>("Result")->title(), frameTitle);
    const QByteArray image = ReadAll(dir_.filePath(written));
    // The kind is told by the last three letters of the written name. A TZX must start with the
    // "ZXTape!" signature, and a TAP must equal the source tape.
    const bool tzx = written.right(3).toUpper() == "TZX";
    QCOMPARE(image.startsWith("ZXTape!"), tzx);
    if (!tzx) QCOMPARE(image, ReadAll(tapPath_));
    // The file is removed so a later data row cannot find it left over.
    QFile::remove(dir_.filePath(written));
  }

  // A .cdt name is an image of its own: no question, the blocks as turbo blocks (11 hex).
  void saveBinarysWritesACdtByItsExtension() {
    LoadRender();
    Decode();
    prompts_->fileAnswers.push_back(dir_.filePath("copy.cdt"));
    Action("Mnu_SaveBin")->trigger();
    QVERIFY(prompts_->textQuestions.empty());
    const QByteArray image = ReadAll(dir_.filePath("copy.cdt"));
    QVERIFY(image.startsWith("ZXTape!"));
    // Offset 10 holds the description block's ID and offset 11 its text length, so the next block
    // starts at 12 plus that length. For example, a 20-character text puts it at offset 32.
    const qsizetype first_block = 10 + 2 + image.at(11);  // after the header and description
    QVERIFY(image.size() > first_block);
    QCOMPARE(static_cast<uint8_t>(image.at(first_block)), uint8_t{0x11});
  }

  void cancelledSaveWritesNothing() {
    LoadRender();
    Decode();
    // Counting the folder's entries before and after shows that the cancelled dialog left no file
    // behind.
    const int files = QDir(dir_.path()).count();
    Action("Mnu_SaveBin")->trigger();  // no answer scripted: the dialog is cancelled
    QCOMPARE(QDir(dir_.path()).count(), files);
    QVERIFY(prompts_->textQuestions.empty());
  }

  void imageMissingABlockSaysSo() {
    LoadRender();
    Decode();
    const int data = RowNamed("Spectrum data bloc.");
    // At is given the row plus one, as in doubleClickScrollsToBlock, to reach the entry shown in
    // that row. The entry's key names its file in the block folder.
    const std::string key = window_->Blocks().At(size_t(data) + 1)->Key;
    // Deleting that file leaves the list naming a block the save cannot read.
    QVERIFY(QFile::remove(QString::fromStdString(window_->Folder()->BlockFilePath(key))));
    prompts_->fileAnswers.push_back(dir_.filePath("partial.tap"));
    Action("Mnu_SaveBin")->trigger();
    // Exactly one error box must appear, naming both the target file and the missing block's key.
    QCOMPARE(prompts_->messages.size(), size_t{1});
    QCOMPARE(prompts_->messages[0].icon, MessageIcon::Error);
    QVERIFY(prompts_->messages[0].text.contains("partial.tap"));
    QVERIFY(prompts_->messages[0].text.contains(QString::fromStdString(key)));
  }

  void failedSaveShowsErrorAndKeepsOldFile() {
    LoadRender();
    // The target is a folder with a file in it: the save cannot replace it.
    const QString target = dir_.filePath("busy.wav");
    QVERIFY(QDir().mkpath(target));
    QVERIFY(WriteAll(target + "/old", "old"));
    prompts_->fileAnswers.push_back(target);
    // "Save Wav as ..." needs only a load, not a decode, so it is tried straight after LoadRender.
    Action("Mnu_Save")->trigger();
    QCOMPARE(prompts_->messages.size(), size_t{1});
    QCOMPARE(prompts_->messages[0].icon, MessageIcon::Error);
    QVERIFY(prompts_->messages[0].text.contains(target));
    QCOMPARE(ReadAll(target + "/old"), QByteArray("old"));
    QCOMPARE(QDir(target).count(), 3u);  // ".", ".." and the old file: nothing left behind
  }

  // "Save Wav as ..." cancelled from the wait panel leaves the file that was there as it was
  // and nothing beside it, and says so.
  void cancelledWavSaveKeepsTheOldFile() {
    LoadRender();
    const QString path = dir_.filePath("old.wav");
    QVERIFY(WriteAll(path, "old"));
    // The count is taken once old.wav exists; it must not grow, so a cancelled save leaves no
    // partial file beside the old one.
    const int files = QDir(dir_.path()).count();
    prompts_->fileAnswers.push_back(path);
    QVERIFY(TriggerAndCancel(Action("Mnu_Save")));
    QCOMPARE(ReadAll(path), QByteArray("old"));
    QCOMPARE(QDir(dir_.path()).count(), files);
    QVERIFY(Find<QLabel>("StatusBar1")->text().contains("cancelled"));
  }

  void saveWavAppendsExtension() {
    LoadRender();
    prompts_->fileAnswers.push_back(dir_.filePath("again"));
    Action("Mnu_Save")->trigger();
    const QByteArray saved = ReadAll(dir_.filePath("again.wav"));
    // An 8-bit mono WAV is a 44-byte header plus one byte per sample, so the size proves the whole
    // recording went into "again.wav" with the extension appended.
    QCOMPARE(saved.size(), qsizetype(44 + window_->Store().WaveData.size()));
    QCOMPARE(prompts_->fileQuestions.back().title, QString("Save a 'WAV' file..."));
  }

  void scrollBarWritesAzimut() {
    auto* bar = Find<QScrollBar>("VScroll1");
    auto* azimut = Find<QLineEdit>("Azimut");
    // The box shows 255 plus the bar value: -115 gives 140, 0 gives 255, and -255 gives 0.
    window_->SetThresholdBar(-115);
    QCOMPARE(azimut->text(), QString("140"));
    // triggerAction moves the bar as a user action would, so the box is written through the bar's
    // own signals.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(window_->ThresholdBarValue(), 0);
    QCOMPARE(azimut->text(), QString("255"));
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(window_->ThresholdBarValue(), -255);
    QCOMPARE(azimut->text(), QString("0"));
  }

  void ctrlClickInViewMovesThreshold() {
    LoadRender();
    // A Ctrl press at y = 31 puts the bar at -128, which the box shows as 127 (255 - 128).
    QTest::mousePress(Find<SoundImage>("Sound_Image"), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(100, 31));
    QCOMPARE(window_->ThresholdBarValue(), -128);
    QCOMPARE(Find<QLineEdit>("Azimut")->text(), QString("127"));
  }

  void doubleClickScrollsToBlock() {
    LoadRender();
    Decode();
    const int data = RowNamed("Spectrum data bloc.");
    const BlockEntry* entry = window_->Blocks().At(size_t(data) + 1);
    // A positive first sample makes sure that scrolling to the block actually changes the time
    // shown.
    QVERIFY(entry->FirstSample > 0);
    QTreeWidgetItem* item = List()->topLevelItem(data);
    const QRect place = List()->visualItemRect(item);
    // A single click selects the row before the double click, as a user would. The Time box must
    // then show the entry's first sample as seconds.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(Find<QLineEdit>("Time")->text(),
             QString::fromStdString(SecondsTimeText(entry->FirstSample, kStoreRate)));
  }

  void inputHeldOffWhileBusy() {
    bool sawPanel = false;
    // The zero-delay timer only runs once the event loop turns, which happens inside LoadRender
    // while the wait panel is up. A Ctrl+O and a convert are tried from there.
    QTimer::singleShot(0, window_.get(), [&] {
      sawPanel = window_->IsBusy() && Find<QWidget>("wait")->isVisible();
      QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);  // a second load
      Action("Mnu_Convert")->trigger();
    });
    LoadRender();
    QVERIFY(sawPanel);
    // Only one open dialog was raised, so the Ctrl+O sent during the load was ignored.
    QCOMPARE(prompts_->fileQuestions.size(), size_t{1});
    QVERIFY(RowNamed("Header of") < 0);  // nothing was decoded inside the load
    QVERIFY(!window_->IsBusy());
    // Afterwards the shortcut works again.
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(prompts_->fileQuestions.size(), size_t{2});
  }

  // Mouse input on every control that would change the view or the levels is held off while a
  // decoding runs: each click below changes something when the window is idle.
  void mouseHeldOffWhileBusy() {
    LoadRender();
    Decode();
    auto* scrollBar = Find<QScrollBar>("HScroll1");
    auto* thresholdBar = Find<QScrollBar>("VScroll1");
    auto* level = Find<QLineEdit>("Setlevel");
    auto* time = Find<QLineEdit>("Time");
    const QTreeWidgetItem* row = List()->topLevelItem(RowNamed("Spectrum data bloc."));
    const QPoint rowPlace = List()->visualItemRect(row).center();
    // One click each on the horizontal scroll bar, the threshold bar, the level chart, the block
    // strip and the data row. Each of these changes the window when it is idle.
    const auto clickAll = [&] {
      QTest::mouseClick(scrollBar, Qt::LeftButton, {}, {scrollBar->width() - 30, 5});
      QTest::mouseClick(thresholdBar, Qt::LeftButton, {}, {5, 20});
      QTest::mouseClick(Find<QWidget>("LevelPic"), Qt::LeftButton, {}, {10, 10});
      QTest::mouseClick(Find<QWidget>("ShowBlocks"), Qt::LeftButton, {},
                        {Find<QWidget>("ShowBlocks")->width() / 2, 3});
      QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, rowPlace);
    };
    // Scroll position, threshold bar, trigger-level text and time text are the values that those
    // clicks would change.
    const auto state = [&] {
      return QStringList{QString::number(scrollBar->value()),
                         QString::number(thresholdBar->value()), level->text(), time->text()};
    };
    const QStringList before = state();
    QStringList during;
    // The timer runs inside the convert's event processing, so the clicks land while the window
    // reports busy.
    QTimer::singleShot(0, window_.get(), [&] {
      QVERIFY(window_->IsBusy());
      clickAll();
      during = state();
    });
    Action("Mnu_Convert")->trigger();
    QCOMPARE(during, before);
    clickAll();  // the same clicks once the command is done do change the window
    QVERIFY(state() != before);
  }

  // The session ending closes the window while a command runs: the close waits for the command,
  // which still uses the block folder, and then happens.
  void closeDuringACommandWaitsForIt() {
    // Starts as true, so the check fails if the timer never runs.
    bool closedWhileBusy = true;
    QTimer::singleShot(0, window_.get(), [&] {
      window_->close();
      // Right after close(), the window must still be visible and still own its block folder,
      // because the close waits for the command to end.
      closedWhileBusy = !window_->isVisible() || !window_->Folder();
    });
    LoadRender();
    QVERIFY(!closedWhileBusy);
    // Once LoadRender returns, the close has happened: the window is hidden and its folder is
    // gone.
    QVERIFY(!window_->isVisible());
    QVERIFY(!window_->Folder());
  }

  // A SIGTERM read while "Please wait ..." is up ends the event loop once the command is done.
  void signalDuringACommandEndsTheEventLoop() {
    // SIGTERM is blocked in this thread before QuitOnSignals is made. The signal sent below then
    // stays pending instead of taking its default action of ending the process.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    QuitOnSignals quitOnSignals;
    // Exit code 0 shows that the signal ended this loop; the 10-second timer exits it with 1 if
    // nothing else does.
    QEventLoop loop;
    bool sentWhileBusy = false;
    QTimer::singleShot(0, window_.get(), [&] {
      // The inner timer runs during the load and sends SIGTERM to this thread only if the window
      // reports busy at that moment.
      QTimer::singleShot(0, window_.get(), [&] {
        sentWhileBusy = window_->IsBusy() && ::pthread_kill(::pthread_self(), SIGTERM) == 0;
        LetPendingEventsRun();
      });
      // The outer timer starts the load from inside loop.exec(), so the signal arrives while that
      // loop is running.
      LoadRender();
    });
    QTimer::singleShot(10000, &loop, [&] { loop.exit(1); });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(sentWhileBusy);
    QVERIFY(!window_->IsBusy());
  }

  // A silence longer than a TZX pause block holds is written with the longest pause: the image
  // is whole, so the box is information naming the entry and the pause written, not an error.
  void clampedPauseIsInformation() {
    SampleStore render;
    QVERIFY(LoadSamples(wavPath_.toStdString(), render).ok());
    std::vector<uint8_t> samples = render.WaveData;
    // Seventy seconds of silence at the store's rate separate two copies. 70000 ms exceeds the
    // 65535 ms a TZX pause holds, which is why the pattern expects a pause of 7xxxx ms.
    samples.insert(samples.end(), 70 * kStoreRate, kSilenceLevel);
    samples.insert(samples.end(), render.WaveData.begin(), render.WaveData.end());
    const QString gap = dir_.filePath("gap.wav");
    QVERIFY(Save_Wav(samples, gap.toStdString()).ok());
    prompts_->fileAnswers.push_back(gap);
    Action("Mnu_Load")->trigger();
    Decode();
    prompts_->fileAnswers.push_back(dir_.filePath("gap.tzx"));
    Action("Mnu_SaveBin")->trigger();
    QCOMPARE(prompts_->messages.size(), size_t{1});
    QCOMPARE(prompts_->messages[0].icon, MessageIcon::Information);
    QCOMPARE(prompts_->messages[0].title, QString("Pauses shortened"));
    QVERIFY(prompts_->messages[0].text.contains(
        QRegularExpression(R"(Entry \d+ \(SIL\d+\): pause of 7\d{4} ms clamped to 65535 ms\.)")));
    QVERIFY(QFileInfo(dir_.filePath("gap.tzx")).size() > 0);
  }

  void rawRecordingStatusText() {
    const QString raw = dir_.filePath("render.raw");
    SampleStore render;
    QVERIFY(LoadSamples(wavPath_.toStdString(), render).ok());
    // The raw file holds the bare 8-bit samples with no header. The load must read them back
    // unchanged and mark the status text "(Raw file)".
    QVERIFY(WriteAll(raw, QByteArray(reinterpret_cast<const char*>(render.WaveData.data()),
                                     qsizetype(render.WaveData.size()))));
    prompts_->fileAnswers.push_back(raw);
    Action("Mnu_Load")->trigger();
    QCOMPARE(Find<QLabel>("StatusBar1")->text(),
             QString("Info: (Raw file)22050Hz - mono - 8 bits."));
    QCOMPARE(window_->Store().WaveData, render.WaveData);
  }

  void tooBigRecordingShowsItsBox() {
    const QString path = dir_.filePath("long.raw");  // sparse: no sample is ever read
    QFile file(path);
    // One byte more than the store's limit, since a raw file holds one sample per byte.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(kMaxStoreSamples + 1));
    file.close();
    window_->LoadFile(path);
    QCOMPARE(prompts_->messages.size(), size_t{1});
    QCOMPARE(prompts_->messages[0].icon, MessageIcon::Error);
    QCOMPARE(prompts_->messages[0].title, QString("File too big ! (Buffer overflow)"));
  }

  // "Save Binarys." onto a folder: the image cannot replace it, and the box says so.
  void failedImageSaveShowsTheError() {
    LoadRender();
    Decode();
    const QString target = dir_.filePath("taken.tzx");
    QVERIFY(QDir().mkpath(target));
    prompts_->fileAnswers.push_back(target);
    Action("Mnu_SaveBin")->trigger();
    QCOMPARE(prompts_->messages.size(), size_t{1});
    QCOMPARE(prompts_->messages[0].icon, MessageIcon::Error);
    QCOMPARE(prompts_->messages[0].title, QString("Save failed"));
    // "Is a directory" is the system's error text for writing onto a folder, carried into the box.
    // The folder itself must still be there afterwards.
    QVERIFY(prompts_->messages[0].text.contains("Is a directory"));
    QVERIFY(QFileInfo(target).isDir());
  }

  // A recording named on the command line goes straight to LoadFile: one that cannot be opened
  // must say why instead of leaving an empty window.
  void unopenableRecordingShowsTheLoadError() {
    const QString fifo = dir_.filePath("fifo.wav");
    QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
    const QString missing = dir_.filePath("missing.wav");
    const struct {
      QString path;
      QString reason;
    } cases[] = {{missing, "No such file or directory"}, {fifo, "not a regular file"}};
    for (const auto& c : cases) {
      // Messages are cleared for each case, so each load must raise exactly one box of its own.
      prompts_->messages.clear();
      window_->LoadFile(c.path);
      QCOMPARE(prompts_->messages.size(), size_t{1});
      QCOMPARE(prompts_->messages[0].icon, MessageIcon::Error);
      QCOMPARE(prompts_->messages[0].title, QString("Load failed"));
      QVERIFY2(prompts_->messages[0].text.contains(c.reason), qPrintable(c.path));
    }
  }

  void corruptFileKeepsRecording() {
    LoadRender();
    const size_t samples = window_->Store().WaveData.size();
    const QString bad = dir_.filePath("bad.wav");
    // 24 bytes: a RIFF header claiming 16 bytes, the WAVE tag, and junk where the chunks should
    // be. The explicit length keeps the embedded zero bytes in the array.
    QVERIFY(WriteAll(bad, QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24)));
    prompts_->fileAnswers.push_back(bad);
    Action("Mnu_Load")->trigger();
    QCOMPARE(prompts_->messages.size(), size_t{1});
    QCOMPARE(prompts_->messages[0].title, QString("Wav format corrupt!"));
    QCOMPARE(prompts_->messages[0].icon, MessageIcon::Error);
    // The failed load keeps the earlier recording's samples and its title.
    QCOMPARE(window_->Store().WaveData.size(), samples);
    QCOMPARE(window_->windowTitle(), QFileInfo(wavPath_).fileName() + "[*] - Morvandell");
  }

  void dropOpensRecording() {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(wavPath_)});
    // A drag carrying the recording's local URL must be accepted on enter before the drop is sent.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    // QTRY_COMPARE keeps polling until the title names the dropped file. The title changes without
    // any open dialog being raised.
    QTRY_COMPARE(window_->windowTitle(), QFileInfo(wavPath_).fileName() + "[*] - Morvandell");
    QVERIFY(prompts_->fileQuestions.empty());
  }

  void closingRemovesBlockFolder() {
    LoadRender();
    Decode();
    // The block folder's path is taken while the window is open, after the decode has written
    // block files into it.
    const QString folder = QString::fromStdString(window_->Folder()->Path());
    QVERIFY(QDir(folder).exists());
    QVERIFY(!QDir(folder).entryList(QDir::Files).isEmpty());
    window_->close();
    // Closing the window removes the folder together with its files.
    QVERIFY(!QDir(folder).exists());
  }
};

// QTEST_MAIN creates the application object and runs every private slot of the class, with init
// and cleanup around each.
QTEST_MAIN(FrmMainTest)
#include "frm_main_test.moc"
