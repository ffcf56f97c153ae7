// The "Please wait ..." panel shown during long commands. While it is up, user input to every
// window of the program is held off (discarded), so no second command can start inside the
// first; timers and repaints still run when the command lets pending events run. A request to
// close a window is not input: it goes through, and the window decides.
#pragma once

#include <QFrame>

namespace morvandell {

class WaitPanel : public QFrame {
  Q_OBJECT
 public:
  explicit WaitPanel(QWidget* parent);
  ~WaitPanel() override;

  bool IsUp() const { return depth_ > 0; }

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

  int depth_ = 0;
};

// Lets the window events queued so far run, on this thread.
void LetPendingEventsRun();

}  // namespace morvandell
