// The "Ascii Viewer." window: the bytes of a block as text, and for Spectrum and ZX81 blocks a
// BASIC listing and a screen picture, chosen at first by what the block's header says.
#pragma once

#include <QDialog>
#include <string>

#include "viewer/view_choice.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace morvandell {

class Viewer : public QDialog {
  Q_OBJECT
 public:
  explicit Viewer(QWidget* parent = nullptr);

  // Fills the views from a block: `text` is the viewer text of its file; the listing and the
  // picture are offered where the block's family can hold them.
  void ShowBlock(const ViewSubject& subject, const std::string& text);

 private:
  QComboBox* viewChoice_ = nullptr;     // ViewChoice
  QStackedWidget* pages_ = nullptr;     // ViewPages
  QPlainTextEdit* viewText_ = nullptr;  // ViewText
  QPlainTextEdit* listing_ = nullptr;   // ListingText
  QLabel* screen_ = nullptr;            // ScreenPicture
  QPushButton* exitButton_ = nullptr;   // EXIT
};

}  // namespace morvandell
