// The wait panel and the application-wide filter that holds off user input while it is up.
#include "ui/WaitPanel.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>

namespace morvandell {

namespace {

// Events by which a user starts something: these are discarded while the panel is up. Releases
// pass, so a button pressed before the command began does not stay pressed.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
      return true;
    default:
      return false;
  }
}

// A modal question asked during the command (a message box) still takes input.
bool BelongsToModalDialog(QObject* watched) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  if (const auto* widget = qobject_cast<const QWidget*>(watched)) return widget->window() == modal;
  if (const auto* window = qobject_cast<const QWindow*>(watched)) {
    return window == modal->windowHandle();
  }
  return false;
}

}  // namespace

void LetPendingEventsRun() { QCoreApplication::processEvents(); }

WaitPanel::WaitPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("wait");
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(128, 0, 0));
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  auto* label = new QLabel(tr("Please wait ..."), this);
  QFont font("Arial");
  font.setPointSizeF(15.75);
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  hide();
}

WaitPanel::~WaitPanel() {
  if (depth_ > 0) qApp->removeEventFilter(this);
}

void WaitPanel::Raise() {
  if (depth_++ > 0) return;
  qApp->installEventFilter(this);
  show();
  raise();
}

void WaitPanel::Lower() {
  if (depth_ == 0 || --depth_ > 0) return;
  hide();
  qApp->removeEventFilter(this);
  emit lowered();
}

bool WaitPanel::eventFilter(QObject* watched, QEvent* event) {
  if (depth_ > 0 && IsUserInput(event->type()) && !BelongsToModalDialog(watched)) {
    event->ignore();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

WaitPanel::Hold::Hold(WaitPanel& panel) : panel_(panel) { panel_.Raise(); }
WaitPanel::Hold::~Hold() { panel_.Lower(); }

}  // namespace morvandell
