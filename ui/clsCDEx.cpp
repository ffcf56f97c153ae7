// The file-dialog object's properties turned into one question for Prompts.
#include "ui/clsCDEx.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace morvandell {

// "Text|*.txt;*.log|All" gives two choices: Text with *.txt and *.log, and All, whose missing
// pattern list becomes "*". Empty patterns from ";;" are dropped.
std::vector<FileFilter> clsCDEx::ParseFilter(const QString& filter) {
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

FileDialogRequest clsCDEx::PrepareFileDialog(FileDialogKind kind) const {
  FileDialogRequest request;
  request.kind = kind;
  request.owner = hOwner;
  request.title = DialogTitle;
  request.initialDir = InitDir.isEmpty() ? QCoreApplication::applicationDirPath() : InitDir;
  request.fileName = Filename;
  request.filters = ParseFilter(Filter);
  // The index counts choices from 1; 0 selects the first as well.
  request.filterIndex = FilterIndex > 0 ? FilterIndex - 1 : 0;
  request.defaultSuffix = DefaultExt;
  return request;
}

// The dialog's path is made absolute for Filename, and its last part becomes FileTitle.
void clsCDEx::TakeChoice(const QString& path) {
  const QFileInfo info(path);
  Filename = info.absoluteFilePath();
  FileTitle = info.fileName();
}

void clsCDEx::ShowOpen() {
  const QString path = prompts_.AskFileName(PrepareFileDialog(FileDialogKind::Open));
  if (!path.isEmpty()) TakeChoice(path);
}

void clsCDEx::ShowSave() {
  const QString path = prompts_.AskFileName(PrepareFileDialog(FileDialogKind::Save));
  if (!path.isEmpty()) {
    TakeChoice(path);
  } else if (CancelError) {
    Filename.clear();
  }
}

}  // namespace morvandell
