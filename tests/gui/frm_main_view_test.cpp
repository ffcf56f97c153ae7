// The main window as it grows and shrinks, the waveform view's zoom from the keyboard and the
// wheel, the scroll steps that follow it, the block bar's frame of the view, and the tool tips.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "main_window_fixture.h"
#include "ui/FrmMain.h"
#include "ui/GrowingLayout.h"
#include "ui/SoundImage.h"
#include "ui/widgets/BlockBands.h"
#include "ui/widgets/TimeRuler.h"

using namespace morvandell;
using namespace morvandell::testing;

namespace {

constexpr int kSamples = 200'000;
constexpr int kViewWidth = 819;  // the view's starting width in pixels

std::vector<uint8_t> SquareWave() {
  std::vector<uint8_t> samples(kSamples);
  for (int i = 0; i < kSamples; ++i) samples[size_t(i)] = (i / 9) % 2 ? 200 : 56;
  return samples;
}

}  // namespace

class FrmMainViewTest : public QObject, private MainWindowFixture {
  Q_OBJECT

 private:
  // The sample a right click at column x picks (0 reads as 1).
  int SampleAt(int x) {
    QSignalSpy spy(View(), &SoundImage::contextRequested);
    RightClickView(x);
    return spy.isEmpty() ? -1 : spy.at(0).at(0).toInt();
  }
  // The offscreen pop-up leaves the window without keyboard shortcuts, so after the first key
  // press the entries are triggered; each entry's keys are checked on their own.
  void Trigger(const char* entry) { Find<QAction>(entry)->trigger(); }

 private slots:
  void initTestCase() { QVERIFY(SaveRecording("square.wav", SquareWave())); }
  void init() { QVERIFY(OpenWindow()); }
  void cleanup() { CloseWindow(); }

  // The window starts with the layout's size; growing it widens the view, its scroll bar, the
  // block bar and the list, gives most of the extra height to the view (with the ruler and
  // the bands over it) and the rest to the list, and moves what lies right of or below them.
  void viewAndListGrowWithTheWindow() {
    auto* client = Find<QWidget>("client");
    QCOMPARE(client->size(), QSize(912, 393));
    QVERIFY(!window_->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
    QCOMPARE(View()->geometry(), QRect(21, 1, kViewWidth, 65));
    QVERIFY(window_->maximumWidth() > window_->width());

    const char* wider[] = {"Sound_Image", "HScroll1", "ShowBlocks", "ListView", "SetFrame"};
    const char* movedRight[] = {"LevelPic", "Tag1", "bTag2"};
    const char* movedRightAndDown[] = {"Go2Ed", "TimeM"};
    QMap<QString, QRect> before;
    for (const char* name : wider) before[name] = Find<QWidget>(name)->geometry();
    for (const char* name : movedRight) before[name] = Find<QWidget>(name)->geometry();
    for (const char* name : movedRightAndDown) before[name] = Find<QWidget>(name)->geometry();
    const QRect methods = Find<QWidget>("Frame1")->geometry();

    window_->resize(window_->width() + 300, window_->height() + 200);
    QTRY_COMPARE(client->size(), QSize(1212, 593));
    for (const char* name : wider) {
      QCOMPARE(Find<QWidget>(name)->width(), before[name].width() + 300);
      QCOMPARE(Find<QWidget>(name)->x(), before[name].x());
    }
    const int upper = qRound(200 * GrowingLayout::kDefaultUpperShare);
    for (const char* name : movedRight)
      QCOMPARE(Find<QWidget>(name)->geometry(), before[name].translated(300, 0));
    for (const char* name : movedRightAndDown)
      QCOMPARE(Find<QWidget>(name)->geometry(), before[name].translated(300, upper));
    QCOMPARE(Find<QWidget>("ListView")->height(), before["ListView"].height() + 200 - upper);
    QCOMPARE(Find<QWidget>("Frame1")->geometry(), methods.translated(0, 200 - upper));
    QCOMPARE(View()->height() + TimeRuler::kHeight + BlockBands::kHeight, 65 + upper);
    QCOMPARE(Find<QWidget>("TimeRuler")->geometry().bottom() + BlockBands::kHeight + 1,
             View()->geometry().top());

    // Half of a 1280 x 800 screen holds the window: the layout scrolls inside it.
    window_->resize(640, 400);
    QTRY_COMPARE(window_->size(), QSize(640, 400));
    QCOMPARE(client->size(), QSize(912, 393));
  }

  // A wider window shows more samples and the view still maps clicks at 2 px a sample.
  void widerWindowKeepsTheMapping() {
    window_->LoadFile(wavPath_);
    window_->resize(window_->width() + 400, window_->height());
    QTRY_COMPARE(View()->width(), kViewWidth + 400);
    QCOMPARE(SampleAt(1100), 550);
    QCOMPARE(Find<QScrollBar>("HScroll1")->pageStep(), (kViewWidth + 400) / 2);
  }

  // Ctrl+= zooms in around the view's middle, Ctrl+0 shows the whole recording, Ctrl+- never
  // goes past it, and the scroll bar's steps follow: a tenth of the view and the view.
  void zoomKeysMapClicksAndSteps() {
    window_->LoadFile(wavPath_);
    auto* bar = Find<QScrollBar>("HScroll1");
    // A position per sample, up to the one that shows the last sample at the right edge.
    QCOMPARE(bar->maximum(), kSamples - kViewWidth / 2);
    QCOMPARE(bar->singleStep(), 41);
    QCOMPARE(bar->pageStep(), 409);

    const QList<std::pair<const char*, QKeySequence>> keys{{"Mnu_ZoomIn", QKeySequence("Ctrl+=")},
                                                           {"Mnu_ZoomOut", QKeySequence("Ctrl+-")},
                                                           {"Mnu_ZoomFit", QKeySequence("Ctrl+0")}};
    for (const auto& [entry, key] : keys) QVERIFY(Find<QAction>(entry)->shortcuts().contains(key));
    QTest::keyClick(window_.get(), Qt::Key_Equal, Qt::ControlModifier);
    const int start = SampleAt(0);
    QCOMPARE(start, 204 - 102);  // the middle sample stays in the middle column
    QCOMPARE(SampleAt(41), start + 10);
    QCOMPARE(bar->singleStep(), 20);
    QCOMPARE(bar->pageStep(), 204);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(SampleAt(0), start + 20);

    Trigger("Mnu_ZoomIn");
    Trigger("Mnu_ZoomIn");
    Trigger("Mnu_ZoomIn");  // 8 px a sample is the finest
    QCOMPARE(SampleAt(80) - SampleAt(0), 10);

    const QImage framedStart = Find<QWidget>("ShowBlocks")->grab().toImage();
    Trigger("Mnu_ZoomFit");
    const int perColumn = (kSamples + kViewWidth - 1) / kViewWidth;
    QCOMPARE(SampleAt(0), 1);
    QCOMPARE(SampleAt(400), 400 * perColumn);
    QCOMPARE(bar->maximum(), 0);  // all of it in view: no position shows an empty view
    // The block bar frames the view's span: a corner of it first, all of it now.
    const QImage framedAll = Find<QWidget>("ShowBlocks")->grab().toImage();
    QVERIFY(framedStart.pixelColor(600, 9) != framedAll.pixelColor(600, 9));
    QCOMPARE(framedAll.pixelColor(600, 9), framedAll.pixelColor(300, 9));

    Trigger("Mnu_ZoomOut");
    QCOMPARE(SampleAt(400), 400 * perColumn);

    // Ctrl+wheel zooms around the pointer.
    const QPoint at(400, 30);
    const int under = SampleAt(400);
    QWheelEvent wheel(at, View()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &wheel);
    QCOMPARE(SampleAt(400), under);
    QCOMPARE(SampleAt(401) - SampleAt(400), 128);  // the power of two below 245
  }

  // At 8 px a sample the tag preview spans the samples a paste would overwrite.
  void tagPreviewFollowsTheZoom() {
    window_->LoadFile(wavPath_);
    Trigger("Mnu_ZoomIn");
    Trigger("Mnu_ZoomIn");
    const int start = SampleAt(0);
    QCOMPARE(SampleAt(80), start + 10);
    Trigger("Mnu_SelS");
    QCOMPARE(SampleAt(160), start + 20);
    Trigger("Mnu_SelE");
    QTest::mousePress(Find<QWidget>("Tag1"), Qt::LeftButton);
    QCOMPARE(Find<QWidget>("Picture1")->width(), 10 * 8);
  }

  void tooltipsSayWhatEachControlDoes() {
    for (const char* name : {"Tag1", "Tag2", "bTag1", "pTview", "bTag2", "Meth_cap0", "Meth_cap1",
                             "Meth_cap2", "Time", "TimeM"}) {
      QVERIFY2(!Find<QWidget>(name)->toolTip().isEmpty(), name);
    }
  }
};

QTEST_MAIN(FrmMainViewTest)
#include "frm_main_view_test.moc"
