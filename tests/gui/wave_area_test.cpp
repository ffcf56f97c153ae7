// The waveform as a work surface, offscreen: its share of a large window, the row-to-level
// mapping at two heights, selecting by dragging, the block bands and their link to the list.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "blocks/block_bar.h"
#include "main_window_fixture.h"
#include "ui/widgets/BlockBands.h"
#include "ui/widgets/BlockColours.h"
#include "ui/widgets/ShowBlocks.h"
#include "ui/widgets/TimeRuler.h"

using namespace morvandell;
using namespace morvandell::testing;

namespace {

// The source tape with its data block's checksum spoilt: an OK header and a BAD block.
QByteArray TapeWithABadBlock() {
  QByteArray tap = SourceTap();
  tap[tap.size() - 1] = char(tap[tap.size() - 1] ^ 0x5A);
  return tap;
}

}  // namespace

class WaveAreaTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  BlockBands* Bands() { return Find<BlockBands>("BlockBands"); }
  QTreeWidget* List() { return Find<QTreeWidget>("ListView"); }
  void Grow() {
    window_->resize(1200, 900);
    QTRY_COMPARE(window_->size(), QSize(1200, 900));
    QCoreApplication::processEvents();
  }
  void Decode() {
    Find<QPushButton>("AutoLevel")->click();
    Action("Mnu_Convert")->trigger();
  }
  QStringList ListTexts() {
    QStringList texts;
    for (int row = 0; row < List()->topLevelItemCount(); ++row) {
      for (int column = 0; column < List()->columnCount(); ++column)
        texts << List()->topLevelItem(row)->text(column);
    }
    return texts;
  }
  // A left drag in the view from column `from` to column `to` with `modifiers` held.
  void Drag(int from, int to, Qt::KeyboardModifiers modifiers = {}) {
    SoundImage* view = View();
    QTest::mousePress(view, Qt::LeftButton, modifiers, QPoint(from, 30));
    for (int x : {(from + to) / 2, to}) {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, 30), view->mapToGlobal(QPointF(x, 30)),
                       Qt::NoButton, Qt::LeftButton, modifiers);
      QApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, modifiers, QPoint(to, 30));
  }
  const BlockSpan* SpanOf(SpanKind kind) {
    for (const BlockSpan& span : Bands()->Spans())
      if (span.Kind == kind) return &span;
    return nullptr;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    tapPath_ = dir_.filePath("bad.tap");
    wavPath_ = dir_.filePath("bad.wav");
    QVERIFY(WriteAll(tapPath_, TapeWithABadBlock()));
    QCOMPARE(QProcess::execute("tape2wav", {"-r", "22050", tapPath_, wavPath_}), 0);
  }
  void init() { QVERIFY(OpenWindow()); }
  void cleanup() { CloseWindow(); }

  // At 1200 x 900 the waveform takes most of the window, with the ruler and bands over it; at
  // the starting size it keeps its 65 rows and no strip shows.
  void viewGrowsWithTheWindow() {
    QCOMPARE(View()->height(), SoundImage::kHeight);
    QVERIFY(!Find<TimeRuler>("TimeRuler")->isVisible());
    Grow();
    QVERIFY2(View()->height() >= 0.40 * 900, qPrintable(QString::number(View()->height())));
    QVERIFY(View()->width() >= 0.85 * 1200);
    QVERIFY(Find<TimeRuler>("TimeRuler")->isVisible());
    QVERIFY(Bands()->isVisible());
    // The threshold bar runs beside the view's rows.
    auto* bar = Find<QScrollBar>("VScroll1");
    QCOMPARE(bar->geometry().top(), View()->geometry().top() + 1);
    QCOMPARE(bar->geometry().bottom(), View()->geometry().bottom());
  }

  // Ctrl+click on the row where a level is drawn picks that level within a row's worth, at the
  // starting height and at a tall one; the marker follows the same scale.
  void ctrlClickPicksTheLevelDrawnOnItsRow() {
    window_->LoadFile(wavPath_);
    for (const bool grown : {false, true}) {
      if (grown) Grow();
      const int h = View()->height();
      const int tolerance = 255 / (h - 3) + 1;
      for (const int level : {32, 128, 224}) {
        const int row = WaveRowOf(uint8_t(level), h);
        QTest::mouseClick(View(), Qt::LeftButton, Qt::ControlModifier, QPoint(200, row));
        const int picked = 255 + window_->ThresholdBarValue();
        QVERIFY2(std::abs(picked - level) <= tolerance,
                 qPrintable(QString("height %1 level %2 picked %3").arg(h).arg(level).arg(picked)));
      }
      window_->SetThresholdBar(-255);
      QCOMPARE(View()->ThresholdMarkerRow(), qRound((h - 3) * 60.0 / 62.0));
    }
  }

  // A drag selects from where it started to where it ended and leaves the decoded list as it
  // was; Shift+click moves the nearer end and an end can be dragged by its edge.
  void dragSelectsAndKeepsTheList() {
    window_->LoadFile(wavPath_);
    Decode();
    const QStringList before = ListTexts();
    QVERIFY(!before.isEmpty());
    const int start = window_->View().ViewStart;
    Drag(100, 300);  // 2 px a sample
    QCOMPARE(window_->View().SelStart, start + 50);
    QCOMPARE(window_->View().SelEnd, start + 150);
    QCOMPARE(ListTexts(), before);
    QVERIFY(Find<QLabel>("SelectionReadout")->text().contains("101 samples"));
    QVERIFY(Action("Mnu_CutS")->isEnabled());

    QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier, QPoint(400, 30));
    QCOMPARE(window_->View().SelStart, start + 50);
    QCOMPARE(window_->View().SelEnd, start + 200);
    Drag(100, 20);  // the start edge, taken hold of
    QCOMPARE(window_->View().SelStart, start + 10);
    QCOMPARE(window_->View().SelEnd, start + 200);
    QCOMPARE(ListTexts(), before);

    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(600, 30));  // a click clears it
    QCOMPARE(window_->View().SelStart, 0);
    QCOMPARE(window_->View().SelEnd, 0);
  }

  // After a decode the OK header and the BAD block are drawn in their colours; selecting a
  // row brings its band into view, and a click on a band selects its row.
  void bandsShowVerdictsAndFollowTheList() {
    Grow();
    window_->LoadFile(wavPath_);
    Decode();
    const BlockSpan* ok = SpanOf(SpanKind::Ok);
    const BlockSpan* bad = SpanOf(SpanKind::Bad);
    QVERIFY(ok != nullptr && bad != nullptr);
    for (const BlockSpan* span : {ok, bad}) {
      List()->setCurrentItem(List()->topLevelItem(int(span->Position) - 1));
      const int64_t start = window_->View().ViewStart;
      QVERIFY(span->First >= start);
      const int x = int(window_->View().Zoom.ColumnOf(start, span->First)) + 4;
      QVERIFY(x < Bands()->width());
      const QImage strip = Bands()->grab().toImage();
      QCOMPARE(strip.pixelColor(x, BlockBands::kHeight - 1), SpanColour(span->Kind));
      QVERIFY(strip.pixelColor(x, 0) != SpanColour(span->Kind));  // the selected row's mark
      // The block bar marks the block in the same colour along its foot.
      auto* bar = Find<ShowBlocks>("ShowBlocks");
      const int column = BlockBarColumnOf((span->First + span->Last) / 2, bar->width(),
                                          window_->Store().HighestIndex());
      QCOMPARE(bar->grab().toImage().pixelColor(column, bar->height() - 1), SpanColour(span->Kind));

      List()->setCurrentItem(nullptr);
      QTest::mouseClick(Bands(), Qt::LeftButton, {}, QPoint(x, 8));
      QCOMPARE(List()->currentIndex().row(), int(span->Position) - 1);
    }
  }
};

QTEST_MAIN(WaveAreaTest)
#include "wave_area_test.moc"
