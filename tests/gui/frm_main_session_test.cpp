// The main window over a working session, offscreen, on a tape2wav render: several undo steps and
// redo (the decoded list and block-list edits included), the ignore level a load starts with and a
// typed one, decoding with no trigger level set, automatic levels on a selection, a decoding
// cancelled, a save refused when the list holds no decoded block, and playback with no sound
// device.
#include <QAction>
#include <QAudioDevice>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <vector>

#include "main_window_fixture.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/SoundPlayer.h"
#include "ui/widgets/BlockListView.h"

using namespace morvandell;
using namespace morvandell::testing;

class FrmMainSessionTest : public QObject, private MainWindowFixture {
  Q_OBJECT

 private:
  QString Status() { return Find<QLabel>("StatusBar1")->text(); }
  // Saves the list through "Save Binarys." under `name` in the test folder.
  void SaveImage(const QString& name) {
    prompts_->fileAnswers.push_back(dir_.filePath(name));
    Action("Mnu_SaveBin")->trigger();
  }
  QStringList ListKeys() {
    QStringList keys;
    for (const BlockEntry& entry : window_->Blocks()) keys << QString::fromStdString(entry.Key);
    return keys;
  }
  // The block list's rows as shown, each row's columns joined.
  QStringList ListRows() {
    QStringList rows;
    const auto* list = Find<QTreeWidget>("ListView");
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      QStringList columns;
      for (int column = 0; column < list->columnCount(); ++column)
        columns << list->topLevelItem(row)->text(column);
      rows << columns.join('|');
    }
    return rows;
  }
  void TypeIgnoreLevel(const QString& text) {
    auto* box = Find<QLineEdit>("I_Level");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }

 private slots:
  void initTestCase() { RenderSourceTap(); }
  void init() { QVERIFY(OpenWindow()); }
  void cleanup() { CloseWindow(); }

  // Three filters, then "Undo." back past the first (which it gives again) and "Redo." forward
  // to the last, each entry enabled only while it can step.
  void undoAndRedoStepThroughThreeEdits() {
    LoadRender();
    QVERIFY(!Action("Mnu_Undo")->isEnabled());
    QVERIFY(!Action("Mnu_Redo")->isEnabled());
    std::vector<std::vector<uint8_t>> states{window_->Store().WaveData};
    for (const char* filter : {"Mnu_Rev", "Mnu_Clean", "mnu_exp"}) {
      Action(filter)->trigger();
      states.push_back(window_->Store().WaveData);
      QVERIFY(states.back() != states[states.size() - 2]);
    }
    QVERIFY(!Action("Mnu_Redo")->isEnabled());
    for (const int expected : {2, 1, 0, 0}) {
      Action("Mnu_Undo")->trigger();
      QCOMPARE(window_->Store().WaveData, states[size_t(expected)]);
      QVERIFY(Action("Mnu_Redo")->isEnabled());
    }
    for (const int expected : {1, 2, 3}) {
      QVERIFY(Action("Mnu_Redo")->isEnabled());
      Action("Mnu_Redo")->trigger();
      QCOMPARE(window_->Store().WaveData, states[size_t(expected)]);
    }
    QVERIFY(!Action("Mnu_Redo")->isEnabled());
    QVERIFY(Action("Mnu_Undo")->isEnabled());

    // A load starts a new history.
    LoadRender();
    QVERIFY(!Action("Mnu_Undo")->isEnabled());
    QVERIFY(!Action("Mnu_Redo")->isEnabled());
  }

  // The box shows the ignore level in effect: a typed number applies, a text that is no number
  // gives none, and a load starts without the last recording's level.
  void ignoreLevelAppliesWhenTypedAndResetsOnLoad() {
    LoadRender();
    TypeIgnoreLevel("250");
    QCOMPARE(window_->Settings().IgnoreLevel, 250);
    QCOMPARE(Find<QLineEdit>("I_Level")->text(), QString("250"));
    TypeIgnoreLevel("none");
    QCOMPARE(window_->Settings().IgnoreLevel, 0);
    QCOMPARE(Find<QLineEdit>("I_Level")->text(), QString("0"));
    TypeIgnoreLevel("900");
    LoadRender();
    QCOMPARE(window_->Settings().IgnoreLevel, 0);
    QCOMPARE(Find<QLineEdit>("I_Level")->text(), QString("0"));
  }

  // "Convert Spectrum." right after a load, the trigger level still "-?-", chooses the levels
  // itself, says so, and decodes the render exactly.
  void convertWithNoTriggerLevelUsesAutomaticLevels() {
    LoadRender();
    QCOMPARE(Find<QLineEdit>("Setlevel")->text(), QString("-?-"));
    Action("Mnu_Convert")->trigger();
    QVERIFY2(Status().startsWith("No trigger level was set: automatic levels used"),
             qPrintable(Status()));
    QVERIFY(Find<QLineEdit>("Setlevel")->text() != "-?-");
    SaveImage("auto.tap");
    QVERIFY(prompts_->messages.empty());
    QCOMPARE(ReadAll(dir_.filePath("auto.tap")), ReadAll(tapPath_));
  }

  // "Auto" while a selection is set chooses the levels from the selected samples.
  void autoLevelsOnASelection() {
    LoadRender();
    window_->Select(1, static_cast<int32_t>(window_->Store().HighestIndex()) - 1);
    Find<QPushButton>("AutoLevel")->click();
    QVERIFY(prompts_->messages.empty());
    QVERIFY(Find<QLineEdit>("Setlevel")->text() != "-?-");
  }

  // "Convert Spectrum." cancelled from the wait panel leaves the recording, the measured list
  // and "Save Binarys." as they were and says so; the next run decodes.
  void cancelledConvertLeavesTheListAsItWas() {
    LoadRender();
    const std::vector<uint8_t> samples = window_->Store().WaveData;
    const QStringList measured = ListRows();
    QVERIFY(TriggerAndCancel(Action("Mnu_Convert")));
    QVERIFY2(Status().contains("cancelled"), qPrintable(Status()));
    QCOMPARE(ListRows(), measured);
    QVERIFY(window_->Store().WaveData == samples);
    QVERIFY(!Action("Mnu_SaveBin")->isEnabled());

    Action("Mnu_Convert")->trigger();
    QVERIFY(ListRows() != measured);
    QVERIFY(Action("Mnu_SaveBin")->isEnabled());
  }

  // A Ctrl+click on the waveform after an edit sets the threshold, measures again and replaces
  // the decoded list;
  // "Undo." brings that list back with its blocks, and "Save Binarys." writes the tape again.
  void undoAfterARemeasureRestoresTheDecodedList() {
    LoadRender();
    Action("Mnu_Convert")->trigger();
    const QStringList decoded = ListKeys();
    Action("Mnu_Rev")->trigger();
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ControlModifier, QPoint(100, 10));
    QVERIFY(ListKeys() != decoded);

    Action("Mnu_Undo")->trigger();
    QCOMPARE(ListKeys(), decoded);
    QVERIFY(Action("Mnu_SaveBin")->isEnabled());
    SaveImage("undone.tap");
    QVERIFY(prompts_->messages.empty());
    QCOMPARE(ReadAll(dir_.filePath("undone.tap")), ReadAll(tapPath_));
  }

  // The block list's commands are undo steps too: "Undo." brings back a deleted entry and
  // "Redo." takes it out again.
  void blockListEditsAreUndoSteps() {
    LoadRender();
    Action("Mnu_Convert")->trigger();
    const QStringList decoded = ListKeys();
    auto* list = Find<BlockListView>("ListView");
    emit list->commandChosen(BlockListCommand::Delete, 1);  // OK to the question
    QCOMPARE(ListKeys(), decoded.mid(1));
    QCOMPARE(list->topLevelItemCount(), int(decoded.size()) - 1);

    Action("Mnu_Undo")->trigger();
    QCOMPARE(ListKeys(), decoded);
    QCOMPARE(list->topLevelItemCount(), int(decoded.size()));
    Action("Mnu_Redo")->trigger();
    QCOMPARE(ListKeys(), decoded.mid(1));
  }

  // A trigger level typed for one recording is forgotten on the next load: the box shows "-?-"
  // again and the decoding chooses its own levels instead of using the stale one.
  void triggerLevelResetsOnLoad() {
    LoadRender();
    auto* box = Find<QLineEdit>("Setlevel");
    box->setText("9999");
    LoadRender();
    QCOMPARE(box->text(), QString("-?-"));
    Action("Mnu_Convert")->trigger();
    QVERIFY2(Status().startsWith("No trigger level was set"), qPrintable(Status()));
    SaveImage("reloaded.tap");
    QCOMPARE(ReadAll(dir_.filePath("reloaded.tap")), ReadAll(tapPath_));
  }

  // While playing, the view turns to the sample heard once it leaves the view, ahead or behind,
  // at every zoom; inside the view it stays put.
  void viewFollowsThePlayCursor_data() {
    QTest::addColumn<int>("zoomSteps");
    QTest::newRow("100 %") << 0;
    QTest::newRow("finest") << 2;
    QTest::newRow("zoomed out") << -3;
  }
  void viewFollowsThePlayCursor() {
    QFETCH(int, zoomSteps);
    LoadRender();
    for (int step = 0; step < zoomSteps; ++step) Action("Mnu_ZoomIn")->trigger();
    for (int step = 0; step > zoomSteps; --step) Action("Mnu_ZoomOut")->trigger();
    auto* player = window_->findChild<SoundPlayer*>();
    QVERIFY(player != nullptr);
    const int width = window_->findChild<SoundImage*>()->width();
    const int64_t shown = window_->View().Zoom.SamplesIn(width);
    QVERIFY(shown * 4 < window_->Store().HighestIndex());

    const int64_t start = window_->View().ViewStart;  // zooming in keeps the centre in place
    const auto follows = [&](int64_t sample, int64_t viewStart) {
      emit player->positionChanged(sample);
      return window_->View().ViewStart == viewStart;
    };
    QVERIFY(follows(start + shown - 1, start));      // the last sample in view
    QVERIFY(follows(start + shown, start + shown));  // the first one past it
    QVERIFY(follows(start + 3 * shown + 5, start + 3 * shown + 5));
    QVERIFY(follows(start + shown / 2, start + shown / 2));  // behind the view
    emit player->stopped();
    QCOMPARE(int64_t{window_->View().ViewStart}, start + shown / 2);
  }

  // Once the threshold moves the list holds undecoded entries: saving then would write an empty
  // image over the file, so nothing is written and the box says why.
  void imageWithoutDataBlockIsRefused() {
    LoadRender();
    Find<QPushButton>("AutoLevel")->click();
    Action("Mnu_Convert")->trigger();
    SaveImage("game.tzx");
    const QByteArray saved = ReadAll(dir_.filePath("game.tzx"));
    QVERIFY(saved.size() > 300);  // both blocks
    window_->SetThresholdBar(window_->ThresholdBarValue() - 3);
    for (const char* name : {"game.tzx", "game.tap"}) {
      if (!QFile::exists(dir_.filePath(name))) QVERIFY(WriteAll(dir_.filePath(name), saved));
      prompts_->messages.clear();
      SaveImage(name);
      QCOMPARE(prompts_->messages.size(), size_t{1});
      QCOMPARE(prompts_->messages[0].title, QString("Nothing to save"));
      QVERIFY(prompts_->messages[0].text.contains(name));
      QCOMPARE(ReadAll(dir_.filePath(name)), saved);
    }
  }

  // Without a sound device Space says so in the status bar; with one it plays and stops again.
  void playbackStartsAndStopsOrSaysThereIsNoDevice() {
    QVERIFY(!Action("Mnu_Play")->isEnabled());
    LoadRender();
    QVERIFY(Action("Mnu_Play")->isEnabled());
    QTest::keyClick(window_.get(), Qt::Key_Space);
    if (QMediaDevices::audioOutputs().isEmpty()) {
      QCOMPARE(Status(), QString("No sound device: nothing can be played."));
    } else {
      QVERIFY(!Status().startsWith("No sound device"));
      QTest::keyClick(window_.get(), Qt::Key_Space);
    }
    QVERIFY(window_->isVisible());
  }
};

QTEST_MAIN(FrmMainSessionTest)
#include "frm_main_session_test.moc"
