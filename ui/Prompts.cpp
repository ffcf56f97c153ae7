// Qt's file dialog, message box and input dialog behind the Prompts interface, and the
// reading of the type-list texts the file commands give.
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace morvandell {

namespace {

// Information, and any value not listed, maps to Qt's Information icon.
QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Information:
      break;
  }
  return QMessageBox::Information;
}

// A message longer than this many lines shows its first lines and keeps the whole text behind
// "Show Details...", where it scrolls.
constexpr qsizetype kMostLinesShown = 20;

}  // namespace

// The text alternates description and patterns, split at '|'. For example,
// "Wave|*.wav;*.WAV|All|*.*" gives Wave with *.wav and *.WAV, and All with *.*. A description with
// no pattern part, or only empty patterns, gets "*". An empty text gives no filters.
std::vector<FileFilter> ParseFilter(const QString& filter) {
  std::vector<FileFilter> result;
  if (filter.isEmpty()) return result;
  const QStringList parts = filter.split('|');
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    FileFilter choice{parts[i], {}};
    if (i + 1 < parts.size()) choice.patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    if (choice.patterns.isEmpty()) choice.patterns << "*";
    result.push_back(std::move(choice));
  }
  return result;
}

// Each filter becomes Qt's form, such as "Wave (*.wav *.WAV)".
QStringList QtNameFilters(const std::vector<FileFilter>& filters) {
  QStringList result;
  for (const FileFilter& filter : filters) {
    QStringList patterns = filter.patterns;
    // "*.*" means every file; Qt's dialog would list only names that hold a full stop.
    for (QString& pattern : patterns) {
      if (pattern == "*.*") pattern = "*";
    }
    result << filter.description + " (" + patterns.join(' ') + ")";
  }
  return result;
}

namespace {

// The chosen files of a file dialog set up as `request` asks; none when it was cancelled.
QStringList ChosenFiles(const FileDialogRequest& request, QFileDialog::FileMode openMode) {
  // A save dialog accepts any name; an open dialog uses the mode the caller passes, for one file
  // or several.
  QFileDialog dialog(request.owner, request.title, request.initialDir);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const bool save = request.kind == FileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : openMode);
  const QStringList filters = QtNameFilters(request.filters);
  dialog.setNameFilters(filters);
  // An index outside the list leaves the dialog's own first filter chosen.
  if (request.filterIndex >= 0 && request.filterIndex < filters.size()) {
    dialog.selectNameFilter(filters[request.filterIndex]);
  }
  dialog.setDefaultSuffix(request.defaultSuffix);
  // With no file name given, no file is selected at first.
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

}  // namespace

QString QtPrompts::AskFileName(const FileDialogRequest& request) {
  const QStringList chosen = ChosenFiles(request, QFileDialog::ExistingFile);
  // Cancelling gives an empty string.
  return chosen.isEmpty() ? QString() : chosen.first();
}

QStringList QtPrompts::AskFileNames(const FileDialogRequest& request) {
  return ChosenFiles(request, QFileDialog::ExistingFiles);
}

// The text is counted in lines split at '\n'. For example, 25 lines show the first 20 and then
// "... and 5 more line(s)". The whole text then goes into the details.
std::unique_ptr<QMessageBox> MessageBoxFor(const MessageRequest& request) {
  const QStringList lines = request.text.split('\n');
  QString shown = request.text;
  if (lines.size() > kMostLinesShown) {
    shown = lines.first(kMostLinesShown).join('\n') + '\n' +
            QCoreApplication::translate("Prompts", "... and %n more line(s): see the details.",
                                        nullptr, int(lines.size() - kMostLinesShown));
  }
  auto box = std::make_unique<QMessageBox>(
      QtIcon(request.icon), request.title, shown,
      request.withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, request.owner);
  if (lines.size() > kMostLinesShown) box->setDetailedText(request.text);
  return box;
}

bool QtPrompts::ShowMessage(const MessageRequest& request) {
  return MessageBoxFor(request)->exec() == QMessageBox::Ok;
}

// Save is the default button, so Enter saves. Any other result, including closing the box, counts
// as Cancel.
UnsavedAnswer QtPrompts::AskToSave(const UnsavedRequest& request) {
  QMessageBox box(QMessageBox::Question, request.title, request.text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, request.owner);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return UnsavedAnswer::Save;
    case QMessageBox::Discard:
      return UnsavedAnswer::Discard;
    default:
      return UnsavedAnswer::Cancel;
  }
}

// Both a cancelled dialog and an accepted empty answer return an empty string.
QString QtPrompts::AskText(const InputRequest& request) {
  bool ok = false;
  QString answer = QInputDialog::getText(request.owner, request.title, request.prompt,
                                         QLineEdit::Normal, request.defaultAnswer, &ok);
  return ok ? answer : QString();
}

}  // namespace morvandell
