// The three measuring-method buttons. Only "Surfaces." is enabled; the other two methods are
// complete in the decoder and are chosen the same way once their buttons are enabled.
#include "ui/MethodPanel.h"

#include <QEvent>
#include <QMouseEvent>

namespace morvandell {

namespace {

// These texts are marked for translation in the class's context, so tr() finds their translations
// at run time. Their order gives the method numbers 0 to 2 that methodClicked emits and ShowChosen
// takes.
constexpr const char* kMethodCaptions[] = {
    QT_TRANSLATE_NOOP("morvandell::MethodPanel", "Surfaces."),
    QT_TRANSLATE_NOOP("morvandell::MethodPanel", "Level trigger."),
    QT_TRANSLATE_NOOP("morvandell::MethodPanel", "RMS Value.")};
constexpr const char* kMethodTips[] = {
    QT_TRANSLATE_NOOP("morvandell::MethodPanel",
                      "Measure each pulse by its surface: the sum of its samples above the silence "
                      "level."),
    QT_TRANSLATE_NOOP("morvandell::MethodPanel",
                      "Measure each pulse by how many samples it stays above the silence level."),
    QT_TRANSLATE_NOOP("morvandell::MethodPanel",
                      "Measure each pulse by the fall of the signal from peak to trough.")};
// The frame's dark background and yellowish text, then the text and box colours of the chosen and
// unchosen buttons.
const QColor kFrameBack(64, 64, 64);
const QColor kFrameText(255, 255, 128);
const QColor kChosenText(255, 0, 0);
const QColor kOtherText(192, 0, 0);
const QColor kOtherBox(128, 128, 128);

}  // namespace

MethodPanel::MethodPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("Frame1");
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kFrameBack);
  colours.setColor(QPalette::WindowText, kFrameText);
  setPalette(colours);

  // The title inherits the frame's palette, so it shows the yellowish text on the dark background.
  auto* title = new QLabel(tr("Methods :"), this);
  title->setGeometry(8, 16, 70, 19);
  QFont bold("MS Sans Serif");
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  // Each button is a raised label placed in 90-pixel steps, at x = 80, 170 and 260. Only the first
  // is enabled, and the event filter on each turns a press into a click.
  for (int index = 0; index < 3; ++index) {
    auto* button = new QLabel(tr(kMethodCaptions[index]), this);
    button->setObjectName(QString("Meth_cap%1").arg(index));
    button->setFont(bold);
    button->setToolTip(tr(kMethodTips[index]));
    button->setAlignment(Qt::AlignCenter);
    button->setAutoFillBackground(true);
    button->setFrameShape(QFrame::Panel);
    button->setFrameShadow(QFrame::Raised);
    button->setGeometry(80 + index * 90, 14, 84, 23);
    button->setEnabled(index == 0);
    button->installEventFilter(this);
    buttons_[index] = button;
  }
  // The panel starts with the first method shown as chosen.
  ShowChosen(0);
}

void MethodPanel::ShowChosen(int32_t method) {
  // A method outside 0..2 leaves all the colours as they were.
  if (method < 0 || method > 2) return;
  for (int index = 0; index < 3; ++index) {
    QPalette colours = buttons_[index]->palette();
    const bool chosen = index == method;
    const QColor text = chosen ? kChosenText : kOtherText;
    // The colours stay as set whether or not the button is enabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      colours.setColor(group, QPalette::WindowText, text);
      // The chosen button's box takes the panel's own active Button colour; the others take the
      // fixed grey.
      colours.setColor(group, QPalette::Window,
                       chosen ? palette().color(QPalette::Active, QPalette::Button) : kOtherBox);
    }
    buttons_[index]->setPalette(colours);
  }
}

// A press on an enabled button emits its index at once, on press rather than release, and the
// event is consumed. Presses on disabled buttons and all other events go on to the base filter.
bool MethodPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int index = 0; index < 3; ++index) {
      if (watched == buttons_[index] && buttons_[index]->isEnabled()) {
        emit methodClicked(index);
        return true;
      }
    }
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace morvandell
