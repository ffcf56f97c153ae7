// The morvandell program: the main window, opening the recording named on the command line.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "ui/FrmMain.h"
#include "ui/Prompts.h"
#include "ui/QuitOnSignals.h"

int main(int argc, char* argv[]) {
  morvandell::QuitOnSignals::BlockSignals();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Morvandell");
  morvandell::QuitOnSignals quitOnSignals;
  morvandell::QtPrompts prompts;
  morvandell::FrmMain window(prompts);
  window.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    const QString path = arguments.at(1);
    QTimer::singleShot(0, &window, [&window, path] { window.LoadFile(path); });
  }
  return QApplication::exec();
}
