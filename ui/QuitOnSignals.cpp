// Signals are taken from a signalfd rather than a handler, so no state is shared with a
// handler and the quit happens on the event loop's thread.
#include "ui/QuitOnSignals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace morvandell {

namespace {

sigset_t QuitSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

void QuitOnSignals::BlockSignals() {
  const sigset_t set = QuitSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
  const sigset_t set = QuitSignals();
  descriptor_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (descriptor_ < 0) {
    // Nothing would ever read them: give the signals back their default action.
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    return;
  }
  notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::Arrived);
}

QuitOnSignals::~QuitOnSignals() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void QuitOnSignals::Arrived() {
  signalfd_siginfo info;
  while (::read(descriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
  }
  // exit(), not quit(): quit() asks the windows to close, and a window busy with a command
  // would refuse. The event loop ends as soon as the running command returns to it, and the
  // window's destruction then removes its block folder.
  QCoreApplication::exit(0);
}

}  // namespace morvandell
