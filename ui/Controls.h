// Small makers of the controls both windows place by hand: labels, text boxes and buttons at a
// fixed place with their object name, and the colours of a panel.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStyle>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace morvandell {

// Fills the widget's background with `back` and gives its text, and its children's, `text`.
void Paint(QWidget* widget, const QColor& back, const QColor& text = Qt::black);

QLabel* Label(QWidget* parent, const QString& text, QRect place);
// A label that ends where the box it names begins.
QLabel* RightLabel(QWidget* parent, const QString& text, QRect place);
// A one-line box with centred text.
QLineEdit* TextBox(QWidget* parent, const char* name, const QString& text, QRect place);
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect place);
// A button showing one of the style's icons.
QToolButton* SmallButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                         QRect place);

// Shrinks the box's font until `widest` fits inside it, so no text is cut at its left.
void FitFont(QLineEdit* box, const QString& widest);

}  // namespace morvandell
