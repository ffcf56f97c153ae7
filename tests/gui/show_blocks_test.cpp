// The block bar drawn offscreen: dot, half and full columns in their colours, the empty bar,
// and the scroll value a press asks for.
#include <QSignalSpy>
#include <QTest>

#include "ui/widgets/ShowBlocks.h"

using namespace morvandell;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
// Every column string built below has kH characters, one for each pixel row of the bar.
constexpr int kH = ShowBlocks::kHeight;

// The coloured rows of column x, as a string of '.', 'r' and 'b' from top to bottom.
QString Column(const QImage& image, int x) {
  // Any colour other than red, blue or white becomes '?', so a stray or blended pixel makes the
  // comparison fail instead of passing unnoticed.
  QString rows;
  for (int y = 0; y < image.height(); ++y) {
    const QColor c = image.pixelColor(x, y);
    rows += c == kRed ? 'r' : c == kBlue ? 'b' : c == kWhite ? '.' : '?';
  }
  return rows;
}

// A column of kH white rows with `length` rows from `top` painted `colour`; a length of 0 gives an
// all-white column, which is what the empty bar must show.
QString Rows(int top, int length, QChar colour) {
  QString rows(kH, '.');
  for (int y = top; y < top + length; ++y) rows[y] = colour;
  return rows;
}

}  // namespace

class ShowBlocksTest : public QObject {
  Q_OBJECT

 private slots:
  // The expected column follows the sample's distance from 128: 128 gives one dot at kH / 2, 140 a
  // half bar, and 200 or 20 a full bar. A mark of -1 turns a bar red, while the dot is red either
  // way.
  void columnsShowHowLoudTheSignalIs_data() {
    QTest::addColumn<int>("sample");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("column");
    QTest::newRow("silence: red dot") << 128 << false << Rows(kH / 2, 1, 'r');
    QTest::newRow("marked silence: red dot") << 128 << true << Rows(kH / 2, 1, 'r');
    QTest::newRow("moderate: half bar") << 140 << false << Rows(kH / 4, kH / 2, 'b');
    QTest::newRow("marked moderate") << 140 << true << Rows(kH / 4, kH / 2, 'r');
    QTest::newRow("strong high: full bar") << 200 << false << Rows(0, kH, 'b');
    QTest::newRow("strong low: full bar") << 20 << false << Rows(0, kH, 'b');
    QTest::newRow("marked strong") << 20 << true << Rows(0, kH, 'r');
  }
  void columnsShowHowLoudTheSignalIs() {
    QFETCH(int, sample);
    QFETCH(bool, marked);
    QFETCH(QString, column);
    SampleStore store;
    ViewState view;
    store.WaveData.assign(100000, static_cast<uint8_t>(sample));
    store.ErrorMarks.assign(100000, marked ? -1 : 0);
    ShowBlocks bar(store, view);
    // The bar starts disabled so the test can see that Refresh_Blocs enables it.
    bar.setEnabled(false);
    bar.Refresh_Blocs();
    QVERIFY(bar.isEnabled());
    const QImage image = bar.grab().toImage();
    // Every sample is the same, so the first, middle and last columns must all match.
    QCOMPARE(Column(image, 0), column);
    QCOMPARE(Column(image, 400), column);
    QCOMPARE(Column(image, ShowBlocks::kWidth - 1), column);
  }

  void onlyTheSampledStretchesShow() {
    SampleStore store;
    ViewState view;
    // There are 1000 samples to a column, so column 10 covers sample 10000, where the two loud
    // samples lie. Column 11 must stay a silence dot.
    store.WaveData.assign(1000 * ShowBlocks::kWidth + 1, 128);
    store.ErrorMarks.assign(store.WaveData.size(), 0);
    store.WaveData[10 * 1000] = 200;
    store.WaveData[10 * 1000 + 1] = 200;  // between two columns
    ShowBlocks bar(store, view);
    bar.Refresh_Blocs();
    const QImage image = bar.grab().toImage();
    QCOMPARE(Column(image, 10), Rows(0, kH, 'b'));
    QCOMPARE(Column(image, 11), Rows(kH / 2, 1, 'r'));
  }

  void emptyStoreLeavesTheBarEmpty() {
    SampleStore store;
    ViewState view;
    ShowBlocks bar(store, view);
    // With no samples, no dot is drawn, not even the silence one.
    bar.Refresh_Blocs();
    const QImage image = bar.grab().toImage();
    for (const int x : {0, 300, ShowBlocks::kWidth - 1})
      QCOMPARE(Column(image, x), Rows(0, 0, '.'));
  }

  void pressAsksToScroll_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("scrollValue");
    // 32767 x 787 + 1 samples: column x stands at sample 32767 x and a scroll step is 787
    // samples, so a press scrolls to 32767 x / 787, rounded.
    QTest::newRow("left edge") << 0 << int(Qt::LeftButton) << 0;
    // 32767 x 400 / 787 = 16654.1, which rounds to 16654.
    QTest::newRow("middle, right button") << 400 << int(Qt::RightButton) << 16654;
    QTest::newRow("last column") << ShowBlocks::kWidth - 1 << int(Qt::LeftButton) << 32725;
  }
  void pressAsksToScroll() {
    QFETCH(int, x);
    QFETCH(int, button);
    QFETCH(int, scrollValue);
    SampleStore store;
    ViewState view;
    store.WaveData.assign(32767 * 787 + 1, 128);
    store.ErrorMarks.assign(store.WaveData.size(), 0);
    // Dividing the highest index by the 32767 scroll steps gives the 787 samples a step that the
    // data rows assume.
    view.ScrollRatio = static_cast<double>(store.HighestIndex()) / 32767;
    ShowBlocks bar(store, view);
    bar.Refresh_Blocs();
    bar.show();
    // One press must emit scrollRequested exactly once, and its first argument is the scroll
    // value.
    QSignalSpy spy(&bar, &ShowBlocks::scrollRequested);
    QTest::mouseClick(&bar, static_cast<Qt::MouseButton>(button), {}, QPoint(x, 5));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), scrollValue);
  }
};

QTEST_MAIN(ShowBlocksTest)
#include "show_blocks_test.moc"
