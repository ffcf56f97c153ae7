// The "Please wait ..." panel shown during long commands. While it is up, user input to every
// window of the program is held off (discarded), so no second command can start inside the
// first; timers and repaints still run when the command lets pending events run. A request to
// close a window is not input: it goes through, and the window decides. A command that reports
// its progress (Reporter) gets a progress bar and a Cancel button on the panel; presses on that
// button, and the Escape key, which presses it, are the one input let through.
#pragma once

#include <QFrame>

#include "common/progress.h"

class QProgressBar;
class QPushButton;

namespace morvandell {

class WaitPanel : public QFrame {
  Q_OBJECT
 public:
  explicit WaitPanel(QWidget* parent);
  ~WaitPanel() override;

  bool IsUp() const { return depth_ > 0; }

  // The progress a command run while the panel is up reports to: the bar follows it, and it asks
  // the command to stop once Cancel was pressed. Each report lets pending events run.
  Progress Reporter();

  // Shows the panel for as long as it lives; nests.
  class Hold {
   public:
    explicit Hold(WaitPanel& panel);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    WaitPanel& panel_;
  };

 signals:
  // The panel went down at the end of the outermost command.
  void lowered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Raise();
  void Lower();
  // Shows `fraction` on the bar (the bar and Cancel come up at the first report); false once
  // Cancel was pressed during this command.
  bool ShowProgress(double fraction);
  // Whether `event`, sent to `watched`, is a press or release of the Cancel button.
  bool ReachesCancel(QObject* watched, const QEvent* event) const;

  int depth_ = 0;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool cancelled_ = false;
  int restingHeight_ = 0;  // the panel's height without the bar
};

// Lets the window events queued so far run, on this thread.
void LetPendingEventsRun();

}  // namespace morvandell
