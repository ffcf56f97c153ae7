// Ends the program the ordinary way on SIGINT, SIGTERM and SIGHUP, so that the window is
// destroyed and its block folder removed as on any other way out.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace morvandell {

class QuitOnSignals : public QObject {
  Q_OBJECT
 public:
  // Blocks the three signals in the calling thread and every thread made after it; call it
  // first thing in main, before Qt starts a thread.
  static void BlockSignals();

  // Reads the blocked signals from a descriptor watched by the event loop and ends the event
  // loop when one arrives, even while a command runs (it ends when the command returns). When
  // no such descriptor can be had, the signals are unblocked and keep their default action.
  explicit QuitOnSignals(QObject* parent = nullptr);
  ~QuitOnSignals() override;

 private:
  void Arrived();

  int descriptor_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace morvandell
