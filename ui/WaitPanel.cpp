// The wait panel and the application-wide filter that holds off user input while it is up.
#include "ui/WaitPanel.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace morvandell {

namespace {

// Events by which a user starts something: these are discarded while the panel is up. Releases
// pass, so a button pressed before the command began does not stay pressed.
bool IsUserInput(QEvent::Type type) {
  // Mouse moves and key releases are held off too; mouse button releases and close requests are
  // not listed and pass.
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
  // With no modal window up nothing counts; otherwise a widget counts when its top-level window is
  // the modal one, and a native window when it is the modal widget's handle.
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  if (const auto* widget = qobject_cast<const QWidget*>(watched)) return widget->window() == modal;
  if (const auto* window = qobject_cast<const QWindow*>(watched)) {
    return window == modal->windowHandle();
  }
  return false;
}

}  // namespace

// All pending events run, input included; while the panel is up the application filter discards
// that input.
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
  bar_ = new QProgressBar(this);
  bar_->setObjectName("waitProgress");
  bar_->setRange(0, 100);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("waitCancel");
  cancel_->setFocusPolicy(Qt::NoFocus);
  // The flag is read back by ShowProgress and cleared only when the outermost Raise begins a
  // command.
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
  auto* progress_row = new QHBoxLayout;
  progress_row->setContentsMargins(4, 0, 4, 4);
  progress_row->addWidget(bar_, 1);
  progress_row->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  layout->addLayout(progress_row);
  bar_->hide();
  cancel_->hide();
  hide();
}

Progress WaitPanel::Reporter() {
  // The callback holds this panel, so the Progress must not be used once the panel is destroyed.
  return Progress([this](double fraction) { return ShowProgress(fraction); });
}

bool WaitPanel::ShowProgress(double fraction) {
  // With the panel down a report shows nothing and never asks the command to stop.
  if (depth_ == 0) return true;
  // At the first report the plain height is kept for Lower, and the layout is activated so the
  // size hint counts the new row; the panel grows here but never shrinks.
  if (bar_->isHidden()) {
    restingHeight_ = height();
    bar_->show();
    cancel_->show();
    layout()->activate();
    resize(width(), std::max(height(), sizeHint().height()));
  }
  // The fraction is taken as 0..1 and truncated to per cent: 0.257 shows 25.
  bar_->setValue(static_cast<int>(fraction * 100));
  // Events must run here for a press on Cancel to arrive and set the flag returned next.
  LetPendingEventsRun();
  return !cancelled_;
}

bool WaitPanel::ReachesCancel(QObject* watched, const QEvent* event) const {
  if (!cancel_->isVisible()) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseButtonDblClick)
    return false;
  if (watched == cancel_) return true;
  // The press reaches the window first and the button only through it.
  const auto* window = qobject_cast<const QWindow*>(watched);
  // A press sent to a native window counts only for the window holding Cancel, and only where its
  // global position, mapped into the button, falls inside the button's rectangle.
  if (window == nullptr || window != cancel_->window()->windowHandle()) return false;
  const QPointF global = static_cast<const QMouseEvent*>(event)->globalPosition();
  return cancel_->rect().contains(cancel_->mapFromGlobal(global).toPoint());
}

WaitPanel::~WaitPanel() {
  if (depth_ > 0) qApp->removeEventFilter(this);
}

void WaitPanel::Raise() {
  // depth_ counts nested Raises; only the one taking it from 0 to 1 resets the flag and bar and
  // installs the filter.
  if (depth_++ > 0) return;
  cancelled_ = false;
  bar_->setValue(0);
  qApp->installEventFilter(this);
  show();
  raise();
}

void WaitPanel::Lower() {
  // A Lower at depth 0 does nothing, and only the one bringing depth back to 0 hides the panel.
  if (depth_ == 0 || --depth_ > 0) return;
  if (!bar_->isHidden()) {
    bar_->hide();
    cancel_->hide();
    resize(width(), restingHeight_);
  }
  hide();
  // The filter comes off before lowered is emitted, so its handlers receive input again.
  qApp->removeEventFilter(this);
  emit lowered();
}

// Escape is tested first because a key press is also user input and the second test would discard
// it.
bool WaitPanel::eventFilter(QObject* watched, QEvent* event) {
  // Escape presses Cancel; the key goes no further.
  if (depth_ > 0 && event->type() == QEvent::KeyPress && cancel_->isVisible() &&
      static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      !BelongsToModalDialog(watched)) {
    cancel_->click();
    return true;
  }
  if (depth_ > 0 && IsUserInput(event->type()) && !BelongsToModalDialog(watched) &&
      !ReachesCancel(watched, event)) {
    event->ignore();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

// Raise in the constructor and Lower in the destructor bring the panel down on every way out of
// the scope, exceptions included.
WaitPanel::Hold::Hold(WaitPanel& panel) : panel_(panel) { panel_.Raise(); }
WaitPanel::Hold::~Hold() { panel_.Lower(); }

}  // namespace morvandell
