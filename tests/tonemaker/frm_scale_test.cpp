// The plot window offscreen: its size, the level lines and the curve as drawn pixels, the printed
// texts as recorded by a paint device, and the start-up with a file that cannot be written.
#include <QDir>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <vector>

#include "FrmScale.h"
#include "StartUp.h"
#include "tone_file.h"

using namespace tonemaker;

namespace {

// The colours are compared exactly against grabbed pixels, so any other shade, such as an
// anti-aliased edge, does not count toward a line.
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// Level y of the 0..255 scale on the window's pixel rows.
int RowOfLevel(double level) { return qRound((255 - level) * FrmScale::kHeight / 255); }
// Maps x on the 0..200 scale across the window width: x = 100 falls on the middle column, and x =
// 200 gives kWidth, one column past the last.
int ColumnOf(double x) { return qRound(x * FrmScale::kWidth / 200); }

// Counts the pixels of exactly this colour in one row. A drawn horizontal line fills nearly the
// whole row, while anything crossing another row covers only a few of its pixels.
int PixelsInRow(const QImage& image, int row, const QColor& colour) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, row) == colour;
  return count;
}

// One string as the paint engine received it, with the point passed to drawTextItem and the point
// size of its font.
struct PrintedText {
  QString text;
  QPointF baseline;
  qreal pointSize;
};

// A paint device that keeps the texts printed on it and draws nothing.
class TextRecorder : public QPaintDevice {
 public:
  // Returns a copy, so the result stays valid after the recorder is gone.
  std::vector<PrintedText> texts() const { return engine_.texts; }
  // QPainter asks for the engine through a const method, which is why engine_ is mutable.
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  // QPainter reads these metrics when it begins. The recorder reports the window's size and a
  // fixed 96 dpi, so the text layout does not depend on the screen of the machine running the
  // test.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return FrmScale::kWidth;
      case PdmHeight:
        return FrmScale::kHeight;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // This metric expects the pixel ratio times devicePixelRatioFScale(); with a ratio of 1
        // that is just the scale.
        return static_cast<int>(devicePixelRatioFScale());
      case PdmDepth:
        return 32;
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  // The engine claims AllFeatures so that QPainter passes text straight to drawTextItem instead of
  // emulating features the engine lacks.
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      texts.push_back({item.text(), p, item.font().pointSizeF()});
    }
    Type type() const override { return User; }
    std::vector<PrintedText> texts;
  };
  mutable Engine engine_;
};

// Keeps the matches in printing order; the number checks rely on this, with the left copy first
// and the right copy second.
std::vector<PrintedText> TextsNamed(const std::vector<PrintedText>& texts, const QString& name) {
  std::vector<PrintedText> found;
  for (const PrintedText& text : texts) {
    if (text.text == name) found.push_back(text);
  }
  return found;
}

}  // namespace

class FrmScaleTest : public QObject {
  Q_OBJECT

 private slots:
  // At 15 twips per pixel (1440 twips per inch at 96 dpi), 8640 by 5760 twips is 576 by 384
  // pixels. Equal minimum and maximum sizes keep the window from being resized.
  void windowIsAFixedDialogOf8640By5760Twips() {
    FrmScale window(MakeTone());
    QCOMPARE(window.objectName(), QString("FrmScale"));
    QCOMPARE(window.windowTitle(), QString("Tone scale"));
    QCOMPARE(window.size(), QSize(576, 384));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));
  }

  void levelLinesAndCurveAreDrawnAtTheirLevels() {
    FrmScale window(MakeTone());
    // grab() renders the widget offscreen, so the window never has to be shown.
    const QImage image = window.grab().toImage();
    const int width = image.width();
    // Near the top, away from lines and text, only the grey background shows.
    QCOMPARE(image.pixelColor(width / 2, 5), QColor(192, 192, 192));
    struct Line {
      double level;
      QColor colour;
    };
    // Level 255 maps to row 0 and level 0 to row kHeight, so the yellow lines at 227 and 28 sit
    // near the top and bottom edges, and the blue line at 128 sits near the middle.
    for (const Line& line : {Line{227, kYellow}, Line{128, kBlue}, Line{28, kYellow}}) {
      const int row = RowOfLevel(line.level);
      // Only ticks, numbers and the crossing curve may cover a few pixels of the line.
      QVERIFY2(PixelsInRow(image, row, line.colour) > width * 9 / 10,
               qPrintable(QString::number(row)));
      // With the neighbouring rows free of the colour, each line is exactly one pixel thick and
      // lies on the computed row.
      QCOMPARE(PixelsInRow(image, row - 1, line.colour), 0);
      QCOMPARE(PixelsInRow(image, row + 1, line.colour), 0);
    }
    // Sample 13, the crest (177), ends the segment at x = 24; the lowest sample (78) is the
    // 41st, at x = 52. Nothing of the curve lies outside these levels.
    QCOMPARE(image.pixelColor(ColumnOf(24), RowOfLevel(177)), kBlack);
    QCOMPARE(image.pixelColor(ColumnOf(52), RowOfLevel(78)), kBlack);
    // Two rows above the crest and two rows below the lowest sample the background shows, so the
    // curve does not go beyond 177 or 78.
    QCOMPARE(image.pixelColor(ColumnOf(24), RowOfLevel(177) - 2), QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(ColumnOf(52), RowOfLevel(78) + 2), QColor(192, 192, 192));
  }

  void captionsAndNumbersArePrinted() {
    TextRecorder recorder;
    // Painting the scale onto the recorder instead of the window lets the printed texts be read
    // back as strings, positions and sizes.
    PaintScale(recorder, MakeTone());
    const std::vector<PrintedText> texts = recorder.texts();
    // Only the 400 hz caption may appear.
    QVERIFY(TextsNamed(texts, "200 hz").empty());
    const auto frequency = TextsNamed(texts, "400 hz");
    QCOMPARE(frequency.size(), size_t{1});
    QCOMPARE(qRound(frequency[0].baseline.x()), ColumnOf(90));
    const auto title = TextsNamed(texts, "Sinus wavs.");
    QCOMPARE(title.size(), size_t{1});
    QCOMPARE(title[0].pointSize, 14.0);
    QVERIFY(frequency[0].pointSize != 14.0);  // the usual size is back after the title
    QCOMPARE(qRound(title[0].baseline.x()), ColumnOf(80));
    // Levels 10 to 250 in steps of 10 give 25 numbers, each printed twice: once at x = 2 and once
    // at x = 191.
    for (int level = 10; level <= 250; level += 10) {
      const auto numbers = TextsNamed(texts, QString::number(level));
      QCOMPARE(numbers.size(), size_t{2});
      QCOMPARE(qRound(numbers[0].baseline.x()), ColumnOf(2));
      QCOMPARE(qRound(numbers[1].baseline.x()), ColumnOf(191));
      QVERIFY(numbers[0].baseline.y() < RowOfLevel(level) + 20);  // printed beside its tick
      QVERIFY(numbers[0].baseline.y() > RowOfLevel(level));
    }
  }

  // Start_Up writes the tone file into the given folder, shows the plot and hands any failure to
  // the report callback. A successful start calls the callback no times.
  void startUpWritesTheFileAndShowsThePlot() {
    QTemporaryDir folder;
    std::vector<QString> reports;
    const auto report = [&](QWidget*, const QString& message) { reports.push_back(message); };
    const StartUp started = Start_Up(folder.path().toStdString(), report);
    QVERIFY(started.fileWritten);
    QCOMPARE(started.ExitStatus(0), 0);
    QVERIFY(started.window->isVisible());
    QVERIFY(reports.empty());
    // 201 bytes, one per tone sample, as tone_test checks.
    QCOMPARE(QFileInfo(folder.filePath(kToneFileName)).size(), 201);
  }

  void unwritableFileIsReportedOverTheOpenPlot() {
    QTemporaryDir folder;
    const QString file = folder.filePath(kToneFileName);
    QVERIFY(QDir().mkdir(file));  // a folder of the file's name: fails also for root
    std::vector<std::pair<QWidget*, QString>> reports;
    const auto report = [&](QWidget* window, const QString& message) {
      // The report must arrive with the plot already visible and passed as its parent, so the
      // message opens over it.
      QVERIFY(window && window->isVisible());
      reports.emplace_back(window, message);
    };
    const StartUp started = Start_Up(folder.path().toStdString(), report);
    QVERIFY(!started.fileWritten);
    QVERIFY(started.ExitStatus(0) != 0);
    QCOMPARE(reports.size(), size_t{1});
    QCOMPARE(reports[0].first, started.window.get());
    QVERIFY2(reports[0].second.contains(file), qPrintable(reports[0].second));
    QVERIFY2(reports[0].second.contains("Is a directory"), qPrintable(reports[0].second));
    // Afterwards the folder holds only the blocking directory, so no temporary file is left
    // behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{kToneFileName});
  }
};

QTEST_MAIN(FrmScaleTest)
#include "frm_scale_test.moc"
