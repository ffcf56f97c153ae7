// The adjust window opened from the main window, offscreen, with real widgets and mouse events:
// the snapshot and its "Undo", the buttons the selection drives, the markers, the gap
// measurement, and the beep checker on a recording of beep bursts.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "main_window_fixture.h"
#include "ui/FrmMain.h"
#include "ui/WaitPanel.h"
#include "ui/adjust/AdjustGraph.h"
#include "ui/adjust/FrmAdjust.h"

using namespace morvandell;
using namespace morvandell::testing;

namespace {

// 40 samples of 60, then five bits of 4, n, 4, 4 and 9 pulses, each pulse two samples of 200
// and two of 60, each bit followed by 28 more samples of 60. With n = 9 every burst is good;
// with n = 8 the second burst is bad and starts at sample 83.
std::vector<uint8_t> BeepBursts(int secondBitPulses) {
  std::vector<uint8_t> samples(40, 60);
  for (const int pulses : {4, secondBitPulses, 4, 4, 9}) {
    for (int pulse = 0; pulse < pulses; ++pulse) {
      samples.insert(samples.end(), 2, 200);
      samples.insert(samples.end(), 2, 60);
    }
    samples.insert(samples.end(), 28, 60);
  }
  return samples;
}

// Whether a sample is drawn red: red pixels outside the rows around the centre line, which
// has a red edge of its own, and right of the marker labels at the left edge.
bool HasRedSamples(const QImage& image, int centreRow) {
  constexpr int kRightOfLabels = 80;
  for (int y = 0; y < image.height(); ++y) {
    if (std::abs(y - centreRow) <= 2) continue;
    for (int x = kRightOfLabels; x < image.width(); ++x)
      if (image.pixelColor(x, y) == QColor(255, 0, 0)) return true;
  }
  return false;
}

}  // namespace

class FrmAdjustTest : public QObject, private MainWindowFixture {
  Q_OBJECT

 private:
  FrmAdjust* Adjust() { return window_->findChild<FrmAdjust*>("FrmAdjust"); }
  template <class T>
  T* Control(const char* name) {
    return testing::FindControl<T>(*Adjust(), name);
  }
  QPushButton* Button(const char* name) { return Control<QPushButton>(name); }
  AdjustGraph* Graph() { return Control<AdjustGraph>("harmo"); }
  const SampleStore& Store() const { return window_->Store(); }

  void LoadAndOpen(int secondBitPulses) {
    QVERIFY(SaveRecording("beeps.wav", BeepBursts(secondBitPulses)));
    window_->LoadFile(wavPath_);
    Action("Mnu_Adj")->trigger();
    QVERIFY(Adjust()->isVisible());
  }

  // A drag in the graph with `button` held, from `from` to `to`.
  void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(Graph(), button, Qt::NoModifier, from);
    MoveOverGraph(to, button);
    QTest::mouseRelease(Graph(), button, Qt::NoModifier, to);
  }

  void MoveOverGraph(QPoint to, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Graph()->mapToGlobal(QPointF(to)),
                     Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(Graph(), &move);
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void init() { QVERIFY(OpenWindow()); }
  void cleanup() { CloseWindow(); }

  void openingTakesTheSnapshotThatUndoRestores() {
    LoadAndOpen(9);
    const std::vector<uint8_t> before = Store().WaveData;
    QVERIFY(Action("Mnu_Undo")->isEnabled());

    // Coefficient 1 triples every distance from 128: 200 becomes 255 and 60 becomes 0.
    window_->Select(41, 60);
    Button("Command1")->click();
    QCOMPARE(Store().WaveData[41], uint8_t{255});
    QCOMPARE(Store().WaveData[42], uint8_t{0});
    QCOMPARE(Store().WaveData[61], before[61]);
    Button("Command5")->click();  // a second edit joins the same step

    Button("Command2")->click();
    QCOMPARE(Store().WaveData, before);
    // After the window's "Undo" the edits still join the opening's step: one "Undo." of the
    // main window takes them all back.
    Button("Command1")->click();
    Button("Command1")->click();
    QVERIFY(Store().WaveData != before);
    Action("Mnu_Undo")->trigger();
    QCOMPARE(Store().WaveData, before);
  }

  void theSelectionDrivesTheFourSelectionButtons() {
    LoadAndOpen(9);
    const struct {
      int32_t start;
      int32_t end;
      bool enabled;
    } selections[] = {
        {10, 200, true}, {10, 0, false}, {0, 200, false}, {5, 6, true}, {0, 0, false}};
    for (const auto& selection : selections) {
      window_->Select(selection.start, selection.end);
      for (const char* name : {"Command1", "Command4", "Command5", "Command7_1"})
        QVERIFY2(Button(name)->isEnabled() == selection.enabled, name);
      QVERIFY(Button("Command7_0")->isEnabled());
      QVERIFY(Button("Command7_2")->isEnabled());
    }
  }

  // Rows 80 and 55 stand for levels 154 and 217 once a button goes up; a marker dragged above
  // the graph holds level 255 with its line on the top row.
  void draggingAMarkerSetsTheCoefficient() {
    LoadAndOpen(9);
    Drag(Qt::LeftButton, {10, 55}, {10, 30});
    QCOMPARE(Control<QLineEdit>("COEFF_TXT")->text(), QString("342"));
    Drag(Qt::LeftButton, {10, 30}, {10, -20});
    QCOMPARE(Graph()->EndMarkerRow(), 0);
    QCOMPARE(Control<QLineEdit>("COEFF_TXT")->text(), QString("488"));
    Drag(Qt::RightButton, {10, 80}, {10, 120});  // the start marker moves below 128
    QCOMPARE(Graph()->StartMarkerRow(), 120);
    QCOMPARE(Control<QLineEdit>("COEFF_TXT")->text(), QString("-530"));  // floor(127 / -24 x 100)
  }

  void theGapMeasurementSetsTheResetTime() {
    LoadAndOpen(9);
    QPushButton* gap = Button("Command6");
    QPushButton* checkAll = Button("Command7_0");
    gap->click();
    QCOMPARE(gap->text(), QString("?S?"));
    checkAll->click();  // no reset time while measuring: nothing happens
    QCOMPARE(checkAll->text(), QString("Check All."));

    QTest::mouseClick(Graph(), Qt::LeftButton, Qt::NoModifier, {100, 50});
    QCOMPARE(gap->text(), QString("?E?"));
    MoveOverGraph({120, 50}, Qt::NoButton);
    QCOMPARE(gap->text(), QString("10"));
    QTest::mouseClick(Graph(), Qt::LeftButton, Qt::NoModifier, {148, 50});
    QCOMPARE(gap->text(), QString("24"));
    QTest::mouseClick(Graph(), Qt::LeftButton, Qt::NoModifier, {10, 50});  // measurement over
    QCOMPARE(gap->text(), QString("24"));

    checkAll->click();
    QCOMPARE(checkAll->text(), QString("Beeps Ok."));
  }

  void aBadBurstIsShownInBothViewsAndTaggedRed() {
    LoadAndOpen(8);
    QPushButton* checkAll = Button("Command7_0");
    {
      WaitPanel::Hold busy(window_->Wait());  // another command is running
      checkAll->click();
    }
    QCOMPARE(checkAll->text(), QString("Check All."));

    checkAll->click();
    QCOMPARE(checkAll->text(), QString("Error:8 Beeps  "));
    QCOMPARE(Adjust()->ViewStart(), int64_t{83});
    // The main view shows the burst too (this short recording fits in it whole).
    const int64_t shown = window_->View().Zoom.SamplesIn(View()->width());
    QVERIFY(window_->View().ViewStart <= 83 && 83 < window_->View().ViewStart + shown);
    constexpr int kGraphCentre = 128 * AdjustGraph::kHeight / 255;
    QVERIFY(!HasRedSamples(Graph()->grab().toImage(), kGraphCentre));

    Button("Command7_2")->click();
    QCOMPARE(Store().ErrorMarks[83], int16_t{-1});
    QCOMPARE(Store().ErrorMarks[82], int16_t{0});
    QVERIFY(HasRedSamples(Graph()->grab().toImage(), kGraphCentre));
    QVERIFY(HasRedSamples(window_->findChild<QWidget*>("Sound_Image")->grab().toImage(), -10));
  }

  // A clean ZX81 tape (castool's render: silence at 128, pulses to 0 and 255) passes the check
  // with the band the window starts with, and "Tag Errors." says it tagged only the burst cut
  // off by the end.
  void aCleanZx81TapePassesWithTheStartingBand() {
    QByteArray program(200, 0);
    for (int i = 0; i < program.size(); ++i) program[i] = char((i * 13 + 3) & 0xFF);
    const int eLine = 0x4009 + int(program.size());
    program[0x4014 - 0x4009] = char(eLine & 0xFF);
    program[0x4015 - 0x4009] = char(eLine >> 8);
    const QString source = dir_.filePath("clean.p");
    QVERIFY(WriteAll(source, program));
    QCOMPARE(QProcess::execute("castool", {"convert", "zx81_p", source, dir_.filePath("zx81.wav")}),
             0);
    window_->LoadFile(dir_.filePath("zx81.wav"));
    Action("Mnu_Adj")->trigger();
    Button("Command7_0")->click();
    QCOMPARE(Button("Command7_0")->text(), QString("Beeps Ok."));
    Button("Command7_2")->click();
    QVERIFY(Button("Command7_2")->text().endsWith("tagged."));
  }

  // "Cancel" puts back the samples as they were when the window opened; "OK" keeps them.
  void cancelPutsTheRecordingBack() {
    LoadAndOpen(9);
    const std::vector<uint8_t> opened = Store().WaveData;
    Action("Mnu_SAll")->trigger();
    Button("Command1")->click();  // amplify the whole recording
    QVERIFY(Store().WaveData != opened);
    Button("adjustCancel")->click();
    QVERIFY(!Adjust()->isVisible());
    QCOMPARE(Store().WaveData, opened);

    Action("Mnu_Adj")->trigger();
    Button("Command1")->click();
    const std::vector<uint8_t> edited = Store().WaveData;
    QVERIFY(edited != opened);
    Button("Command3")->click();
    QVERIFY(!Adjust()->isVisible());
    QCOMPARE(Store().WaveData, edited);
  }

  void closingTheMainWindowClosesIt() {
    LoadAndOpen(9);
    window_->close();
    QVERIFY(!Adjust()->isVisible());
  }
};

QTEST_MAIN(FrmAdjustTest)
#include "frm_adjust_test.moc"
