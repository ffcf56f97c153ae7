// The level chart drawn offscreen: pulse and scale lines, the trigger and ignore marks picked
// with the mouse, the hover line that Timer1 hides, and the POP3 menu.
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "ui/widgets/LevelPic.h"

using namespace morvandell;

namespace {

// kH is the chart's height in rows, so kH - 1 is its bottom row; the colours below are matched
// exactly against pixels of grabbed images.
constexpr int kH = LevelPic::kHeight;
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kLevel(0, 0, 128);
const QColor kIgnore(64, 64, 64);

// Scans every column of one row and returns true at the first pixel of exactly that colour, so a
// blended or shaded pixel never counts.
bool RowHas(const QImage& image, int row, const QColor& colour) {
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixelColor(x, row) == colour) return true;
  }
  return false;
}

// Looks the entry up by object name among the menu's children, so a name that no entry carries
// gives a null pointer here.
QAction* MenuEntry(LevelPic& pic, const char* name) {
  return pic.LevelMenu()->findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

// Each private slot is its own test on a fresh LevelPic, so no slot sees another's scale, marks or
// signals.
class LevelPicTest : public QObject {
  Q_OBJECT

 private slots:
  void pulsesAndScaleAreDrawn() {
    LevelPic pic;
    // Largest 2770: a value v lies on row 277 - floor(v / 10).
    const std::vector<int32_t> pulses{2770, 1385, 1385, 1100};
    // Traced through the row formula: 2770 lands on row 0, 1385 on 277 - 138 = 139 and 1100 on 277
    // - 110 = 167, all checked in column 90.
    pic.Draw(pulses, LevelChartPen::Surfaces);
    const QImage image = pic.grab().toImage();
    for (const int row : {0, 139, 167}) QCOMPARE(image.pixelColor(90, row), kRed);
    // The green scale lines sit 50 rows apart from the bottom up: the values 500, 1000, 1500 and
    // 2000 on this scale.
    for (const int row : {kH - 1, 227, 177, 127, 77}) QCOMPARE(image.pixelColor(5, row), kGreen);
    // Row 100 lies between the scale lines and the pulse lines, so it shows the white background.
    QCOMPARE(image.pixelColor(90, 100), kWhite);
  }

  void oneSurfacesPulseIsNotDrawnButOneRmsPulseIs() {
    LevelPic pic;
    const std::vector<int32_t> one{200};
    // With Surfaces a lone pulse leaves row 0 free of red, while the RmsValue pen draws the same
    // value in blue.
    pic.Draw(one, LevelChartPen::Surfaces);
    QVERIFY(!RowHas(pic.grab().toImage(), 0, kRed));
    pic.Draw(one, LevelChartPen::RmsValue);
    const QImage image = pic.grab().toImage();
    QCOMPARE(image.pixelColor(90, 0), kBlue);
    QVERIFY(!RowHas(image, 0, kRed));  // a new drawing replaces the old one
  }

  void leftPressPicksTheTriggerLevel_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("value");
    QTest::newRow("top") << 0 << 2500;
    QTest::newRow("middle") << 138 << 1254;  // floor(2500 * 139 / 277)
    QTest::newRow("bottom row") << kH - 1 << 9;
  }
  // Each data row clicks column 60 at height y; the value shrinks from 2500 at the top row, so y =
  // 138 leaves 139 of 277 rows and gives 1254.
  void leftPressPicksTheTriggerLevel() {
    QFETCH(int, y);
    QFETCH(int, value);
    LevelPic pic;
    pic.SetPulseMax(2500);
    pic.show();
    QSignalSpy spy(&pic, &LevelPic::triggerLevelPicked);
    QTest::mouseClick(&pic, Qt::LeftButton, {}, QPoint(60, y));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), value);
    QVERIFY(pic.LevelLineVisible());
    QCOMPARE(pic.LevelLineRow(), y);
    QVERIFY(RowHas(pic.grab().toImage(), y, kLevel));
    // The mark stays where it was put when the chart is drawn again.
    const std::vector<int32_t> pulses{100, 50};
    pic.Draw(pulses, LevelChartPen::Surfaces);
    QVERIFY(RowHas(pic.grab().toImage(), y, kLevel));
    // Hiding the line clears its colour from the row without drawing the pulses again.
    pic.SetLevelLineVisible(false);
    QVERIFY(!RowHas(pic.grab().toImage(), y, kLevel));
  }

  void levelLineAtAValue() {
    LevelPic pic;
    pic.ShowLevelLineAtValue(1000);  // no scale yet: nothing to show
    QVERIFY(!pic.LevelLineVisible());
    pic.SetPulseMax(2770);
    // 1000 on the 2770 scale lands on row 277 - floor(1000 / 10) = 177.
    pic.ShowLevelLineAtValue(1000);
    QVERIFY(pic.LevelLineVisible());
    QCOMPARE(pic.LevelLineRow(), 177);
  }

  void withoutPulseMaxTheMouseIsIgnored() {
    LevelPic pic;
    pic.show();
    // Waiting for the window to be exposed means the clicks and the move reach a shown widget, so
    // the zero counts below show that they were ignored.
    QVERIFY(QTest::qWaitForWindowExposed(&pic));
    QSignalSpy spy(&pic, &LevelPic::triggerLevelPicked);
    QTest::mouseClick(&pic, Qt::LeftButton, {}, QPoint(60, 100));
    QTest::mouseClick(&pic, Qt::RightButton, {}, QPoint(60, 100));
    QTest::mouseMove(pic.windowHandle(), QPoint(60, 120));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!pic.LevelLineVisible());
    QVERIFY(!pic.LevelMenu()->isVisible());
    QVERIFY(!pic.HoverShown());
  }

  void hoverLineVanishesWithTimer1AndComesBack() {
    LevelPic pic;
    pic.SetPulseMax(2500);
    pic.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pic));
    // Qt drops a move to where the pointer already is, so each move goes somewhere new.
    QTest::mouseMove(pic.windowHandle(), QPoint(70, 123));
    QVERIFY(pic.HoverShown());
    QCOMPARE(pic.grab().toImage().pixelColor(170, 123), kLevel);
    // The polled check waits kHoverMs for Timer1 to hide the line, plus one more second before it
    // fails.
    QTRY_VERIFY_WITH_TIMEOUT(!pic.HoverShown(), LevelPic::kHoverMs + 1000);
    QCOMPARE(pic.grab().toImage().pixelColor(170, 123), kWhite);
    // A move to a new place shows the line again after the timer hid it.
    QTest::mouseMove(pic.windowHandle(), QPoint(61, 150));
    QVERIFY(pic.HoverShown());
    QCOMPARE(pic.grab().toImage().pixelColor(170, 150), kLevel);
  }

  void rightPressOffersLevelMenu() {
    LevelPic pic;
    pic.SetPulseMax(2500);
    pic.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pic));
    QSignalSpy ignore(&pic, &LevelPic::ignoreLevelPicked);
    QSignalSpy goTo(&pic, &LevelPic::goToHarmonicRequested);
    QTest::mouseClick(&pic, Qt::RightButton, {}, QPoint(60, 138));
    QVERIFY(pic.LevelMenu()->isVisible());
    QCOMPARE(MenuEntry(pic, "POP3_GH")->text(), QStringLiteral("Go to this harmonic..."));
    QCOMPARE(MenuEntry(pic, "POP3_Ignore")->text(), QStringLiteral("Set Ignore level."));
    QVERIFY(!RowHas(pic.grab().toImage(), 138, kIgnore));
    MenuEntry(pic, "POP3_Ignore")->trigger();
    // The pop-up is hidden by hand before the next grab and trigger.
    pic.LevelMenu()->hide();
    QCOMPARE(ignore.count(), 1);
    // Row 138 gives the same 1254 as the trigger test's middle row, so both picks map rows to
    // values alike.
    QCOMPARE(ignore.at(0).at(0).toInt(), 1254);
    QVERIFY(RowHas(pic.grab().toImage(), 138, kIgnore));
    QVERIFY(!pic.LevelLineVisible());  // a right press does not move the trigger mark

    MenuEntry(pic, "POP3_GH")->trigger();
    QCOMPARE(goTo.count(), 1);
    // Go to harmonic emits only its own signal and leaves the ignore count at one.
    QCOMPARE(ignore.count(), 1);
  }
};

// QTEST_MAIN builds main() to run each private slot, and the moc include is needed because
// Q_OBJECT sits in this .cpp file.
QTEST_MAIN(LevelPicTest)
#include "level_pic_test.moc"
