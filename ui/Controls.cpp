// Small makers of the controls both windows place by hand.
#include "ui/Controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace morvandell {

// Without auto-fill the Window colour would not be painted. Children that set no palette of their
// own inherit these colours.
void Paint(QWidget* widget, const QColor& back, const QColor& text) {
  widget->setAutoFillBackground(true);
  QPalette colours = widget->palette();
  colours.setColor(QPalette::Window, back);
  colours.setColor(QPalette::WindowText, text);
  widget->setPalette(colours);
}

// The geometry is absolute, and the parent owns the label.
QLabel* Label(QWidget* parent, const QString& text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  return label;
}

QLabel* RightLabel(QWidget* parent, const QString& text, QRect place) {
  QLabel* label = Label(parent, text, place);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QLineEdit* TextBox(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignCenter);
  box->setGeometry(place);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  return button;
}

// The icon comes from the parent's style, so `parent` must not be null.
QToolButton* SmallButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                         QRect place) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setGeometry(place);
  return button;
}

// Padding is removed first so the room computed below matches what the box really shows.
void FitFont(QLineEdit* box, const QString& widest) {
  box->setStyleSheet("padding: 0px;");
  constexpr int kLineEditMargin = 2;  // QLineEdit keeps this many pixels clear on each side
  constexpr double kSmallestPointSize = 5.0;
  constexpr double kPointStep = 0.25;
  const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  // For example, a width of 60 with a frame of 1 leaves 60 - 2*(1+2) = 54 pixels.
  const int room = box->width() - 2 * (frame + kLineEditMargin);
  QFont font = box->font();
  // The size drops by a quarter point at a time and stops once `widest` fits or the size is no
  // longer above 5. A font set in pixels reports -1 points, so the loop never runs and the font
  // stays as it was.
  while (QFontMetrics(font).horizontalAdvance(widest) > room &&
         font.pointSizeF() > kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - kPointStep);
  }
  box->setFont(font);
}

}  // namespace morvandell
