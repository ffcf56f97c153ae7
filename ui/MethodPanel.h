// The method panel (frame `Frame1`): the label "Methods :" and one button per measuring
// method. The chosen method's label is red on a button-face box; the others dark red on grey.
#pragma once

#include <QFrame>
#include <QLabel>
#include <array>
#include <cstdint>

namespace morvandell {

class MethodPanel : public QFrame {
  Q_OBJECT
 public:
  explicit MethodPanel(QWidget* parent);

  // Colours the buttons for the chosen method (0, 1 or 2).
  void ShowChosen(int32_t method);

 signals:
  // A button, or its label, was clicked.
  void methodClicked(int32_t method);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QLabel*, 3> buttons_{};
};

}  // namespace morvandell
