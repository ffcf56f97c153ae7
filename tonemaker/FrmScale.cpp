// The plot is drawn the way a pen plotter would: lines leave the text position at their end,
// and each number is printed just above the tick it labels.
#include "FrmScale.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace tonemaker {
namespace {

constexpr double kScaleWidth = 200;
constexpr double kScaleTop = 255;
constexpr double kUpperLevel = 227;
constexpr double kSilenceLevel = 128;
constexpr double kLowerLevel = 28;
constexpr int kTickTop = 250, kTickBottom = 10, kTickStep = 10;
constexpr double kTickLength = 2;
constexpr double kLabelRaise = 1.5;     // numbers sit this far above their tick
constexpr double kRightLabelInset = 9;  // room for "250" left of the right edge
constexpr double kCurveShift = 10;      // the curve starts at x = 11
constexpr int kTitlePointSize = 14;

const QColor kBackground(192, 192, 192);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// Drawing in scale units with a current text position.
class ScalePen {
 public:
  ScalePen(QPainter& painter, QSize size) : painter_(painter), size_(size) {}

  void Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    painter_.setPen(colour);
    painter_.drawLine(ToPixel(x1, y1), ToPixel(x2, y2));
    MoveTo(x2, y2);
  }
  void MoveTo(double x, double y) {
    x_ = x;
    y_ = y;
  }
  void Raise(double units) { y_ += units; }
  void SetX(double x) { x_ = x; }

  // The text's top left corner is at the current position.
  void Print(const QString& text) {
    painter_.setPen(kBlack);
    const QPoint top_left = ToPixel(x_, y_);
    painter_.drawText(top_left + QPoint(0, painter_.fontMetrics().ascent()), text);
  }

 private:
  QPoint ToPixel(double x, double y) const {
    return {static_cast<int>(std::lround(x * size_.width() / kScaleWidth)),
            static_cast<int>(std::lround((kScaleTop - y) * size_.height() / kScaleTop))};
  }

  QPainter& painter_;
  QSize size_;
  double x_ = 0, y_ = 0;
};

void DrawTicks(ScalePen& pen) {
  for (int level = kTickTop; level >= kTickBottom; level -= kTickStep) {
    const QString number = QString::number(level);
    pen.Line(0, level, kTickLength, level, kBlack);
    pen.Raise(kLabelRaise);
    pen.Print(number);
    pen.Line(kScaleWidth - kTickLength, level, kScaleWidth, level, kBlack);
    pen.Raise(kLabelRaise);
    pen.SetX(kScaleWidth - kRightLabelInset);
    pen.Print(number);
  }
}

// The curve runs on past the right edge; what lies beyond it is not seen.
void DrawCurve(ScalePen& pen, const ToneSamples& samples) {
  for (int k = 1; k < kToneSampleCount; ++k) {
    pen.Line(k + kCurveShift, samples[k - 1], k + kCurveShift + 1, samples[k], kBlack);
  }
}

}  // namespace

void PaintScale(QPaintDevice& device, const ToneSamples& samples) {
  QPainter painter(&device);
  const QSize size(device.width(), device.height());
  painter.fillRect(QRect(QPoint(0, 0), size), kBackground);
  ScalePen pen(painter, size);
  pen.Line(0, kUpperLevel, kScaleWidth, kUpperLevel, kYellow);
  pen.Line(0, kSilenceLevel, kScaleWidth, kSilenceLevel, kBlue);
  pen.Line(0, kLowerLevel, kScaleWidth, kLowerLevel, kYellow);
  DrawTicks(pen);
  pen.MoveTo(0, 0);
  DrawCurve(pen, samples);

  const QFont usual = painter.font();
  QFont title = usual;
  title.setPointSize(kTitlePointSize);
  painter.setFont(title);
  pen.MoveTo(80, 245);
  pen.Print("Sinus wavs.");
  painter.setFont(usual);
  pen.MoveTo(90, 220);
  pen.Print(QString("%1 hz").arg(kToneFrequency));
}

FrmScale::FrmScale(const ToneSamples& samples, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      picture_(kWidth, kHeight, QImage::Format_RGB32) {
  setObjectName("FrmScale");
  setWindowTitle(tr("Tone scale"));
  setFixedSize(kWidth, kHeight);
  move(kLeft, kTop);
  PaintScale(picture_, samples);
}

void FrmScale::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

}  // namespace tonemaker
