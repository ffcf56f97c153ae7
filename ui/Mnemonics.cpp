// Choosing the mnemonic letters and binding F10.
#include "ui/Mnemonics.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QWidget>

namespace morvandell {
namespace {

// The caption with '&' before its first letter not in `taken` ("&&" is a shown ampersand and
// is skipped); unchanged when it has a mnemonic already or no free letter.
QString WithMnemonic(const QString& caption, QSet<QChar>& taken) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (caption[i + 1] != '&') return caption;  // a mnemonic of its own
      ++i;
    }
  }
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      ++i;
      continue;
    }
    const QChar key = caption[i].toLower();
    if (!key.isLetterOrNumber() || taken.contains(key)) continue;
    taken.insert(key);
    return caption.left(i) + '&' + caption.mid(i);
  }
  return caption;
}

// The letter marked in `caption`, lower-cased; null when none is.
QChar MnemonicOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1].toLower();
    ++i;
  }
  return {};
}

void GiveMnemonics(const QList<QAction*>& actions) {
  QSet<QChar> taken;
  for (QAction* action : actions) {
    if (action->isSeparator() || action->text() == "|") continue;
    action->setText(WithMnemonic(action->text(), taken));
    if (QMenu* menu = action->menu()) GiveMnemonics(menu->actions());
  }
}

}  // namespace

void SetCaptionKeepingMnemonic(QAction& action, const QString& caption) {
  const QChar letter = MnemonicOf(action.text());
  if (!letter.isNull()) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (caption[i] == '&') {
        ++i;
        continue;
      }
      if (caption[i].toLower() == letter) {
        action.setText(caption.left(i) + '&' + caption.mid(i));
        return;
      }
    }
  }
  QSet<QChar> taken;
  const QList<QObject*> places = action.associatedObjects();
  if (!places.isEmpty()) {
    if (const auto* place = qobject_cast<const QWidget*>(places.front())) {
      for (const QAction* other : place->actions())
        if (other != &action) taken.insert(MnemonicOf(other->text()));
    }
  }
  action.setText(WithMnemonic(caption, taken));
}

void GiveKeyboardAccess(QMainWindow& window) {
  QMenuBar* bar = window.menuBar();
  GiveMnemonics(bar->actions());
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  f10->setObjectName("menuBarKey");
  QObject::connect(f10, &QShortcut::activated, bar, [bar] {
    for (QAction* action : bar->actions()) {
      if (action->isVisible() && action->isEnabled() && action->menu() != nullptr) {
        bar->setActiveAction(action);
        return;
      }
    }
  });
}

}  // namespace morvandell
