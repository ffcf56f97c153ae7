// The Help menu and the About box it opens.
#include "ui/AboutBox.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "common/version.h"
#include "ui/Prompts.h"

namespace morvandell {

// The version goes in through arg() after tr(), so a translation only has to keep the %1
// placeholder where the version belongs.
QString AboutText() {
  return QObject::tr(
             "Morvandell %1\n\n"
             "Turns sound recordings of home-computer cassette tapes into tape images: TZX "
             "and TAP files, raw blocks, ZX81 .P files.\n\n"
             "morvandell-cli does the same from the command line (man morvandell-cli).")
      .arg(kVersion);
}

void AddHelpMenu(QMenuBar& bar, QWidget& owner, Prompts& prompts) {
  QMenu* help = bar.addMenu(QObject::tr("Help"));
  // The menu and its menu action share the name "Mnu_Help", so a search by object name finds one
  // or the other.
  help->setObjectName("Mnu_Help");
  help->menuAction()->setObjectName("Mnu_Help");
  help->menuAction()->setStatusTip(QObject::tr("About this program"));
  QAction* about = help->addAction(QObject::tr("About Morvandell"));
  about->setObjectName("Mnu_About");
  about->setStatusTip(QObject::tr("Shows the version of Morvandell and what it does"));
  // With `owner` as the connection's context, the lambda is dropped when `owner` is destroyed; it
  // holds `prompts` by reference, so `prompts` must live while the entry can still be triggered.
  QObject::connect(about, &QAction::triggered, &owner, [&owner, &prompts] {
    prompts.ShowMessage(
        {&owner, MessageIcon::Information, QObject::tr("About Morvandell"), AboutText()});
  });
}

}  // namespace morvandell
