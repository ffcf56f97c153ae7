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
  if (descriptor_ < 0) return;  // the signals then end the program as they always do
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
  QCoreApplication::quit();
}

}  // namespace morvandell
