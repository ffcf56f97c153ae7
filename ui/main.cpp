// The morvandell program: the main window, opening the recording named on the command line.
#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "common/version.h"
#include "ui/FrmMain.h"
#include "ui/Prompts.h"
#include "ui/QuitOnSignals.h"

namespace {

constexpr const char* kUsage =
    "usage: morvandell [RECORDING]   open the main window, loading RECORDING if given\n"
    "       morvandell --version     print the version\n"
    "       morvandell --help        print this text\n";

// --version and --help are answered before Qt starts, so they need no display.
bool AnsweredInfoOption(int argc, char* argv[]) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("morvandell %s\n", morvandell::kVersion);
    return true;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kUsage, stdout);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (AnsweredInfoOption(argc, argv)) return 0;
  morvandell::QuitOnSignals::BlockSignals();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Morvandell");
  QApplication::setOrganizationName("Morvandell");
  QApplication::setApplicationVersion(morvandell::kVersion);
  // The desktop entry and icon installed under this ID (none when run from the build folder).
  QGuiApplication::setDesktopFileName(morvandell::kApplicationId);
  QApplication::setWindowIcon(QIcon::fromTheme(morvandell::kApplicationId));
  morvandell::QuitOnSignals quitOnSignals;
  morvandell::QtPrompts prompts;
  morvandell::FrmMain window(prompts);
  QSettings settings;
  window.UseSettings(&settings);
  window.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    const QString path = arguments.at(1);
    QTimer::singleShot(0, &window, [&window, path] { window.LoadFile(path); });
  }
  return QApplication::exec();
}
