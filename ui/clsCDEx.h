// The window's file-dialog object: a command sets a few properties, calls ShowOpen or ShowSave
// and reads the chosen path back from Filename. The dialog itself is asked through Prompts.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ui/Prompts.h"

namespace morvandell {

class clsCDEx {
 public:
  explicit clsCDEx(Prompts& prompts) : prompts_(prompts) {}

  // Plain properties, read and written by the commands.
  QString DialogTitle;
  QString Filename;   // before: the name offered; after a confirmed choice: its full path
  QString FileTitle;  // after a confirmed choice: the file's name without its folder
  // Choices of the type list: description and pattern list alternate, separated by "|"; a
  // pattern list holds patterns separated by ";".
  QString Filter;
  int FilterIndex = 0;  // the choice selected at first (0 and 1 both select the first)
  QString InitDir;      // empty means the program's folder
  QString DefaultExt;   // added when the user types no extension
  QWidget* hOwner = nullptr;
  bool CancelError = false;  // a cancelled save dialog empties Filename
  QString SelDir;            // stored only

  // Open dialog: on a confirmed choice sets Filename and FileTitle; on cancel changes nothing.
  void ShowOpen();
  // Save dialog: as ShowOpen; on cancel empties Filename when CancelError is on.
  void ShowSave();

  // The choices of a Filter text, in order.
  static std::vector<FileFilter> ParseFilter(const QString& filter);

 private:
  FileDialogRequest PrepareFileDialog(FileDialogKind kind) const;
  void TakeChoice(const QString& path);

  Prompts& prompts_;
};

}  // namespace morvandell
