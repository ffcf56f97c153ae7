// Every modal question the program asks (file dialogs, message boxes, input boxes) goes through
// this one interface, so the windows never call a dialog directly and tests can script answers.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QMessageBox;

namespace morvandell {

// One choice of a file dialog's type list: the text shown and the patterns it lists.
struct FileFilter {
  QString description;
  QStringList patterns;  // "*.wav", "*.bin", ...
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  QWidget* owner = nullptr;  // the dialog is modal to this window
  QString title;
  QString initialDir;
  QString fileName;  // name offered in the dialog
  std::vector<FileFilter> filters;
  int filterIndex = 0;    // the choice selected at first
  QString defaultSuffix;  // added when the user types no extension; empty adds none
};

enum class MessageIcon { Error, Warning, Information, Question };

struct MessageRequest {
  QWidget* owner = nullptr;
  MessageIcon icon = MessageIcon::Information;
  QString title;
  QString text;
  bool withCancel = false;  // OK and Cancel instead of OK alone
};

struct InputRequest {
  QWidget* owner = nullptr;
  QString prompt;
  QString title;
  QString defaultAnswer;
};

// A question before work not yet saved is thrown away: Save runs the matching save first,
// Discard goes on without it, Cancel keeps everything as it is.
enum class UnsavedAnswer { Save, Discard, Cancel };

struct UnsavedRequest {
  QWidget* owner = nullptr;
  QString title;
  QString text;
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  // The full path of the chosen file, or an empty text when the user cancelled.
  virtual QString AskFileName(const FileDialogRequest& request) = 0;
  // An Open dialog in which several files may be chosen: their full paths, or none when the
  // user cancelled.
  virtual QStringList AskFileNames(const FileDialogRequest& request) = 0;
  // True when the user pressed OK.
  virtual bool ShowMessage(const MessageRequest& request) = 0;
  // The typed answer; an empty text when the user cancelled.
  virtual QString AskText(const InputRequest& request) = 0;
  virtual UnsavedAnswer AskToSave(const UnsavedRequest& request) = 0;
};

// The choices of a type-list text, in order: description and pattern list alternate, separated
// by "|"; a pattern list holds patterns separated by ";". Descriptions are kept as written,
// leading spaces included; a description without patterns lists every file.
std::vector<FileFilter> ParseFilter(const QString& filter);

// The choices as Qt's file dialog takes them: the description, then the patterns in parentheses
// (Qt reads them from there; the dialog hides them, so the description reads as written).
QStringList QtNameFilters(const std::vector<FileFilter>& filters);

// The real questions, on Qt's dialogs.
class QtPrompts : public Prompts {
 public:
  QString AskFileName(const FileDialogRequest& request) override;
  QStringList AskFileNames(const FileDialogRequest& request) override;
  bool ShowMessage(const MessageRequest& request) override;
  QString AskText(const InputRequest& request) override;
  UnsavedAnswer AskToSave(const UnsavedRequest& request) override;
};

// The box ShowMessage shows, built but not shown. A long text (a list of hundreds of entries)
// scrolls in a box of bounded height instead of growing the box past the screen.
std::unique_ptr<QMessageBox> MessageBoxFor(const MessageRequest& request);

}  // namespace morvandell
