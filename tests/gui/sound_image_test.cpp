// The waveform view drawn offscreen: pixels of samples, centre line, marks and highlight, the
// scroll handler's time texts, and what mouse presses ask of the window.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "editing/view_zoom.h"
#include "ui/SoundImage.h"

using namespace morvandell;

namespace {

constexpr int kRate = 22050;
const QColor kBlack(0, 0, 0);
const QColor kCentre(0, 0, 192);
const QColor kRed(255, 0, 0);

// A loaded store of `count` samples of `value`, and the view, as the load command leaves them.
void Load(SampleStore& store, ViewState& view, size_t count, uint8_t value) {
  store.WaveData.assign(count, value);
  store.ErrorMarks.assign(count, 0);
  store.WorkingRate = kRate;
  view.ScrollRatio = static_cast<double>(count - 1) / 32767;
  view.SelStart = view.SelEnd = 0;
}

struct Fixture {
  SampleStore store;
  ViewState view;
  SoundImage image{store, view};

  QImage Grab() { return image.grab().toImage(); }
  QColor Pixel(int x, int y) { return Grab().pixelColor(x, y); }
};

}  // namespace

class SoundImageTest : public QObject {
  Q_OBJECT

 private slots:
  void samplesAreDrawnBlackAtTheirRow_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("row");
    QTest::newRow("top") << 255 << 0;
    QTest::newRow("high") << 200 << 13;
    QTest::newRow("low") << 20 << 57;
    QTest::newRow("bottom") << 0 << 62;
  }
  void samplesAreDrawnBlackAtTheirRow() {
    QFETCH(int, value);
    QFETCH(int, row);
    QCOMPARE(WaveRowOf(static_cast<uint8_t>(value)), row);
    Fixture f;
    Load(f.store, f.view, 1000, static_cast<uint8_t>(value));
    f.image.Refresh_Disp();
    const QImage picture = f.Grab();
    for (const int x : {2, 100, 500, 815}) QCOMPARE(picture.pixelColor(x, row), kBlack);
    QCOMPARE(picture.pixelColor(1, row) == kBlack, false);  // the first segment starts at x 2
  }

  void centreLineAndEndOfRecording() {
    Fixture f;
    Load(f.store, f.view, 300, 255);
    f.image.Refresh_Disp();
    const QImage picture = f.Grab();
    QCOMPARE(picture.pixelColor(100, 31), kCentre);
    QCOMPARE(picture.pixelColor(800, 31), kCentre);
    // 300 samples viewed from 0 draw 299 segments, from x 2 to x 600.
    QCOMPARE(picture.pixelColor(598, 0), kBlack);
    QVERIFY(picture.pixelColor(610, 0) != kBlack);
  }

  void viewPastTheEndShowsOnlyARedCentreLine() {
    Fixture f;
    Load(f.store, f.view, 300, 255);
    f.view.ViewStart = 400;
    f.image.Refresh_Disp();
    const QImage picture = f.Grab();
    QCOMPARE(picture.pixelColor(10, 31), kRed);
    QCOMPARE(picture.pixelColor(700, 31), kRed);
    QVERIFY(picture.pixelColor(10, 0) != kBlack);
  }

  void markedSampleIsRed() {
    Fixture f;
    Load(f.store, f.view, 1000, 200);
    f.store.ErrorMarks[50] = -1;
    f.image.Refresh_Disp();
    const QImage picture = f.Grab();
    // Sample 50's segment starts at x 2 * 50 + 2.
    QCOMPARE(picture.pixelColor(102, 13), kRed);
    QCOMPARE(picture.pixelColor(98, 13), kBlack);
  }

  void emptyStoreDrawsNothing() {
    Fixture f;
    const QImage before = f.Grab();
    f.image.Refresh_Disp();
    QCOMPARE(f.Grab(), before);
    QCOMPARE(f.image.TimeText(), QStringLiteral("000:0"));
    f.image.ScrollTo(100);  // nothing loaded: WorkingRate 0
    QCOMPARE(f.view.ViewStart, 0);
  }

  void highlightRules_data() {
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<int>("viewStart");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<int>("selEndAfter");
    QTest::newRow("start only") << 110 << 0 << 100 << qint64{20} << qint64{2} << 0;
    QTest::newRow("end only") << 0 << 120 << 100 << qint64{40} << qint64{2} << 120;
    QTest::newRow("before the view") << 10 << 90 << 100 << qint64{0} << qint64{0} << 90;
    QTest::newRow("into the view") << 10 << 150 << 100 << qint64{0} << qint64{100} << 150;
    QTest::newRow("over the view") << 10 << 20000 << 100 << qint64{0} << qint64{819} << 20000;
    QTest::newRow("inside") << 120 << 150 << 100 << qint64{40} << qint64{60} << 150;
    QTest::newRow("out of the view") << 120 << 20000 << 100 << qint64{40} << qint64{779} << 20000;
    QTest::newRow("end before start") << 1000 << 900 << 800 << qint64{400} << qint64{4} << 1002;
  }
  void highlightRules() {
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(int, viewStart);
    QFETCH(qint64, left);
    QFETCH(qint64, width);
    QFETCH(int, selEndAfter);
    int32_t end = selEnd;
    const HighlightSpan span = SelectionHighlight(end, selStart, viewStart, SoundImage::kWidth);
    QCOMPARE(span.Left, left);
    QCOMPARE(span.Width, width);
    QCOMPARE(end, selEndAfter);
  }

  // The selection is a see-through band: the samples under it stay dark, the white behind
  // them turns blue, and a line marks each end.
  void highlightIsASeeThroughBand() {
    Fixture f;
    Load(f.store, f.view, 5000, 255);
    f.view.SelStart = 100;
    f.view.SelEnd = 200;
    f.image.Refresh_Disp();
    QCOMPARE(f.Pixel(250, 31), kCentre);  // placed but hidden until a command shows it
    f.image.SetSelectionVisible(true);
    const QImage picture = f.Grab();
    QVERIFY(picture.pixelColor(250, 0).lightness() < 40);  // the sample shows through
    const QColor behind = picture.pixelColor(250, 45);
    QVERIFY(behind.blue() > behind.red() + 20 && behind.lightness() > 150);
    QCOMPARE(picture.pixelColor(200, 45), picture.pixelColor(399, 45));  // the two end lines
    QVERIFY(picture.pixelColor(200, 45).lightness() < 130);
    QCOMPARE(picture.pixelColor(150, 31), kCentre);  // left of the selection
    QCOMPARE(picture.pixelColor(450, 31), kCentre);  // right of it
    // Redrawing repairs an end set before the start.
    f.view.SelEnd = 50;
    f.image.Refresh_Disp();
    QCOMPARE(f.view.SelEnd, 102);
  }

  void scrollingSetsViewStartAndTimes_data() {
    QTest::addColumn<int>("viewStart");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("timeM");
    QTest::newRow("start") << 0 << "000:0"
                           << "00:00";
    QTest::newRow("6.34 s") << int(6.34 * kRate) << "006:3"
                            << "00:06";
    QTest::newRow("59.8 s") << int(59.8 * kRate) << "059:8"
                            << "00:59";
    QTest::newRow("one minute") << 60 * kRate << "060:0"
                                << "01:00";
    QTest::newRow("75.9 s") << int(75.9 * kRate) << "075:9"
                            << "01:15";
  }
  void scrollingSetsViewStartAndTimes() {
    QFETCH(int, viewStart);
    QFETCH(QString, time);
    QFETCH(QString, timeM);
    Fixture f;
    Load(f.store, f.view, 100, 128);
    f.view.ScrollRatio = 1;  // one sample per step, so the value is the sample
    QSignalSpy spy(&f.image, &SoundImage::timeChanged);
    f.image.ScrollTo(viewStart);
    QCOMPARE(f.view.ViewStart, viewStart);
    QCOMPARE(f.image.TimeText(), time);
    QCOMPARE(f.image.TimeMText(), timeM);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), time);
    QCOMPARE(spy.at(0).at(1).toString(), timeM);
  }

  void scrollValueIsScaledAndRoundedHalfToEven() {
    Fixture f;
    Load(f.store, f.view, 100, 128);
    f.view.ScrollRatio = 2.5;
    f.image.ScrollTo(1);  // 2.5 -> 2
    QCOMPARE(f.view.ViewStart, 2);
    f.image.ScrollTo(3);  // 7.5 -> 8
    QCOMPARE(f.view.ViewStart, 8);
  }

  void ctrlPressAndDragPickTheThreshold() {
    Fixture f;
    Load(f.store, f.view, 1000, 128);
    f.image.show();
    QSignalSpy spy(&f.image, &SoundImage::thresholdPicked);
    QTest::mousePress(&f.image, Qt::LeftButton, Qt::ControlModifier, QPoint(100, 31));
    QMouseEvent drag(QEvent::MouseMove, QPointF(101, 31), f.image.mapToGlobal(QPointF(101, 31)),
                     Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&f.image, &drag);
    QTest::mouseRelease(&f.image, Qt::LeftButton, Qt::ControlModifier, QPoint(101, 31));
    QTest::mouseClick(&f.image, Qt::LeftButton, Qt::ControlModifier, QPoint(100, 62));
    QTest::mouseClick(&f.image, Qt::LeftButton, Qt::ControlModifier, QPoint(100, 0));   // outside
    QTest::mouseClick(&f.image, Qt::LeftButton, Qt::ControlModifier, QPoint(100, 63));  // outside
    QTest::mouseClick(&f.image, Qt::LeftButton, {}, QPoint(100, 31));  // selects instead
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toInt(), -128);  // press: 127.5 rounds to even
    QCOMPARE(spy.at(1).at(0).toInt(), -127);  // drag: the fraction is dropped
    QCOMPARE(spy.at(2).at(0).toInt(), -255);
  }

  void rightPressStoresTheClickSample_data() {
    QTest::addColumn<int>("viewStart");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("clickSample");
    QTest::newRow("first column") << 0 << 0 << 1;
    QTest::newRow("second column") << 0 << 1 << 1;
    QTest::newRow("scrolled") << 800 << 201 << 900;
  }
  void rightPressStoresTheClickSample() {
    QFETCH(int, viewStart);
    QFETCH(int, x);
    QFETCH(int, clickSample);
    Fixture f;
    Load(f.store, f.view, 5000, 128);
    f.view.ViewStart = viewStart;
    f.image.show();
    QSignalSpy spy(&f.image, &SoundImage::contextRequested);
    QTest::mouseClick(&f.image, Qt::RightButton, {}, QPoint(x, 40));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), clickSample);
    QCOMPARE(f.view.ClickSample, clickSample);
  }

  void dragWithAltIsThePencil() {
    Fixture f;
    Load(f.store, f.view, 5000, 128);
    f.view.ViewStart = 10;
    f.image.show();
    QSignalSpy pencil(&f.image, &SoundImage::pencilDrawn);
    QSignalSpy threshold(&f.image, &SoundImage::thresholdPicked);
    QTest::mousePress(&f.image, Qt::LeftButton, Qt::AltModifier, QPoint(40, 31));
    QMouseEvent drag(QEvent::MouseMove, QPointF(41, 31), f.image.mapToGlobal(QPointF(41, 31)),
                     Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(&f.image, &drag);
    QTest::mouseRelease(&f.image, Qt::LeftButton, Qt::AltModifier, QPoint(41, 31));
    QCOMPARE(threshold.count(), 0);
    QCOMPARE(pencil.count(), 1);
    QCOMPARE(pencil.at(0).at(0).toLongLong(), 30);
    QCOMPARE(pencil.at(0).at(1).toInt(), 127);  // 255 - 127.5 rounded to even
  }

  // At 8 px a sample the segment of sample i starts at 8(i - ViewStart) + 8 and a press at
  // column x picks ViewStart + x / 8; the highlight maps the same way.
  void zoomedInMapsSamplesToPixels() {
    Fixture f;
    Load(f.store, f.view, 5000, 200);
    f.store.ErrorMarks[110] = -1;
    f.view.ViewStart = 100;
    f.view.Zoom = {8, 1};
    f.image.Refresh_Disp();
    const QImage picture = f.Grab();
    QCOMPARE(picture.pixelColor(8 * 10 + 8, 13), kRed);  // sample 110
    QCOMPARE(picture.pixelColor(8 * 10 + 15, 13), kRed);
    QCOMPARE(picture.pixelColor(8 * 10 + 16, 13), kBlack);
    QCOMPARE(picture.pixelColor(7, 13) == kBlack, false);

    f.image.show();
    QSignalSpy spy(&f.image, &SoundImage::contextRequested);
    QTest::mouseClick(&f.image, Qt::RightButton, {}, QPoint(8 * 25 + 7, 40));
    QCOMPARE(f.view.ClickSample, 125);

    int32_t end = 150;
    const HighlightSpan span = SelectionHighlight(end, 120, 100, SoundImage::kWidth, f.view.Zoom);
    QCOMPARE(span.Left, qint64{160});
    QCOMPARE(span.Width, qint64{240});
  }

  // Zoomed out to the whole of an hour-long recording, each column shows the lowest and
  // highest sample under it: bursts as full lines, silences on the centre row, marks in red.
  void wholeHourDrawsAsColumns() {
    constexpr int64_t kHour = int64_t{3600} * kRate;
    Fixture f;
    Load(f.store, f.view, kHour, 128);
    const int64_t perColumn = FitZoom(kHour, SoundImage::kWidth).SamplesPerColumn;
    for (const int column : {100, 400}) {  // a square-wave burst over one column each
      for (int64_t i = column * perColumn; i < (column + 1) * perColumn; ++i)
        f.store.WaveData[size_t(i)] = (i / 9) % 2 ? 255 : 0;
    }
    f.store.ErrorMarks[size_t(400 * perColumn + 5)] = -1;
    f.view.Zoom = FitZoom(kHour, SoundImage::kWidth);
    QSignalSpy span(&f.image, &SoundImage::spanChanged);
    f.image.Refresh_Disp();
    const QImage picture = f.Grab();
    for (const int row : {0, 31, 62}) {
      QCOMPARE(picture.pixelColor(100, row), kBlack);
      QCOMPARE(picture.pixelColor(400, row), kRed);
    }
    QCOMPARE(picture.pixelColor(101, 0) == kBlack, false);
    // Silence: the row of 128, under the zero line drawn over the picture.
    QCOMPARE(f.image.Picture().pixelColor(250, 30), kBlack);
    QCOMPARE(picture.pixelColor(250, 20) == kBlack, false);
    QVERIFY(!span.isEmpty());
    QVERIFY(span.last().at(1).toLongLong() >= kHour);

    // An edit shows at the next redraw: the summary follows the samples.
    f.store.WaveData[size_t(250 * perColumn + 3)] = 255;
    f.image.Refresh_Disp();
    QCOMPARE(f.Pixel(250, 0), kBlack);
  }

  // The view widens with its place: the strip, the centre line and the samples fill it.
  void widerViewDrawsFurther() {
    Fixture f;
    Load(f.store, f.view, 5000, 255);
    f.image.resize(1200, SoundImage::kHeight);
    f.image.Refresh_Disp();
    const QImage picture = f.Grab();
    QCOMPARE(picture.width(), 1200);
    QCOMPARE(picture.pixelColor(1150, 0), kBlack);
    QCOMPARE(picture.pixelColor(1150, 31), kCentre);
  }

  void thresholdMarkerFollowsTheScrollBar() {
    Fixture f;
    Load(f.store, f.view, 1000, 255);
    f.image.Refresh_Disp();
    f.image.SetThresholdMarker(-115);
    QCOMPARE(f.image.ThresholdMarkerRow(), 27);
    QCOMPARE(f.Pixel(10, 27), kRed);
    f.image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.image));
    QTest::mouseMove(f.image.windowHandle(), QPoint(300, 27));
    QCOMPARE(f.image.cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseMove(f.image.windowHandle(), QPoint(300, 40));
    QCOMPARE(f.image.cursor().shape(), Qt::IBeamCursor);
    f.image.SetThresholdMarker(-255);
    QCOMPARE(f.image.ThresholdMarkerRow(), 60);
    f.image.SetThresholdMarker(0);
    QCOMPARE(f.image.ThresholdMarkerRow(), 0);
  }
};

QTEST_MAIN(SoundImageTest)
#include "sound_image_test.moc"
