// The block list's commands: each asks what it needs, runs the core edit and refreshes the list.
#include "ui/BlockListCommands.h"

#include <QDir>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "blocks/block_commands.h"
#include "blocks/block_texts.h"
#include "common/atomic_file.h"
#include "ui/Viewer.h"
#include "viewer/viewer_text.h"

namespace morvandell {

namespace {

const QString kPausePrompt = "Enter then new pause value (ms):(max:65535ms)";
const QString kSaveFilter =
    " Raw files  (*.BIN)|*.bin;*.p| Zx81 'P' files  (*.P)|*.p| Other files (*.*)|*.*";

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

BlockListCommands::BlockListCommands(BlockListContext context)
    : QObject(context.view), context_(std::move(context)) {
  connect(context_.view, &BlockListView::commandChosen, this, &BlockListCommands::Run);
}

void BlockListCommands::Run(BlockListCommand command, size_t position) {
  BlockList& list = *context_.list;
  switch (command) {
    case BlockListCommand::ChangePause:
      ChangePause(position);
      return;
    case BlockListCommand::AddSilenceBefore:
      AddSilenceBefore(list, position);
      break;
    case BlockListCommand::AddSilenceAfter:
      AddSilenceAfter(list, position);
      break;
    case BlockListCommand::Delete:
      Delete(position);
      return;
    case BlockListCommand::ViewBytes:
      ViewBytes(position);
      return;
    case BlockListCommand::InvertBits:
      InvertBits(position);
      return;
    case BlockListCommand::SaveBlock:
      SaveBlock(position);
      return;
  }
  context_.view->Fill(list);
}

void BlockListCommands::ChangePause(size_t position) {
  const BlockEntry* entry = context_.list->At(position);
  if (!entry || !entry->IsSilence()) return;
  const QString answer = context_.prompts->AskText(
      {context_.owner, kPausePrompt, "Pause:", QString::number(entry->PauseMs)});
  if (answer.isEmpty()) return;  // cancelled
  const Result<int64_t> pause = ParsePauseAnswer(answer.toStdString());
  if (!pause) {
    context_.prompts->ShowMessage(
        {context_.owner, MessageIcon::Warning, "Pause:", Text(pause.error().message), false});
    return;
  }
  SetPause(*context_.list, position, pause.value());
  context_.view->Fill(*context_.list);
}

void BlockListCommands::Delete(size_t position) {
  const BlockEntry* entry = context_.list->At(position);
  if (!entry) return;
  const QString text = "Delete This bloc: \"" + Text(TypeText(*entry)) + "\"";
  if (!context_.prompts->ShowMessage(
          {context_.owner, MessageIcon::Question, "Delete confirmation:", text, true}))
    return;
  context_.list->Remove(position);  // its block file stays
  context_.view->Fill(*context_.list);
}

const BlockEntry* BlockListCommands::EntryWithFile(size_t position) const {
  const BlockEntry* entry = context_.list->At(position);
  const BlockFolder* folder = context_.folder();
  if (!entry || !entry->IsData() || !folder || !folder->Exists(entry->Key)) return nullptr;
  return entry;
}

void BlockListCommands::ViewBytes(size_t position) {
  const BlockEntry* entry = EntryWithFile(position);
  if (!entry) return;
  const BlockFolder& folder = *context_.folder();
  const Result<std::vector<uint8_t>> bytes = folder.Read(entry->Key);
  if (!bytes) {
    ShowError("View ASCII codes", Text(bytes.error().message));
    return;
  }
  if (!viewer_) viewer_ = new Viewer(context_.owner);
  const ViewSubject subject{bytes.value(), entry->Family,
                            HeaderBefore(*context_.list, position, folder)};
  viewer_->ShowBlock(subject, ViewerText(bytes.value(), static_cast<int64_t>(entry->Family)));
  viewer_->show();
  viewer_->raise();
}

void BlockListCommands::InvertBits(size_t position) {
  const BlockEntry* entry = EntryWithFile(position);
  if (!entry) return;
  const BlockFolder& folder = *context_.folder();
  if (const Status inverted = InvertBlockBits(folder, entry->Key); !inverted) {
    ShowError("Invert bits.", Text(folder.BlockFilePath(entry->Key)) + " was not changed:\n" +
                                  Text(inverted.error().message));
  }
}

void BlockListCommands::SaveBlock(size_t position) {
  const BlockEntry* entry = EntryWithFile(position);
  if (!entry) return;
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.owner = context_.owner;
  request.title = "Save a 'raw' block file...";
  request.fileName = "NewRawBloc.bin";
  request.initialDir = !lastSaveFolder_.isEmpty() ? lastSaveFolder_ : context_.recordingFolder();
  if (request.initialDir.isEmpty()) request.initialDir = QDir::homePath();
  request.filters = ParseFilter(kSaveFilter);
  const QString chosen = context_.prompts->AskFileName(request);
  if (context_.owner) context_.owner->activateWindow();
  if (chosen.isEmpty()) return;

  const QFileInfo target(chosen);
  lastSaveFolder_ = target.absolutePath();
  const Status saved =
      SaveBlockAs(*context_.folder(), entry->Key, target.absoluteFilePath().toStdString());
  if (!saved) {
    ShowError("Save failed",
              target.absoluteFilePath() + " was not saved:\n" + Text(saved.error().message));
  }
}

void BlockListCommands::ShowError(const QString& title, const QString& text) {
  context_.prompts->ShowMessage({context_.owner, MessageIcon::Error, title, text, false});
}

}  // namespace morvandell
