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

// Only marked for translation here; tr(kPausePrompt) translates it where the prompt is asked.
constexpr const char* kPausePrompt =
    QT_TRANSLATE_NOOP("BlockListCommands", "Enter the new pause value in ms (at most 65535):");
// The "description|patterns|..." form that ParseFilter splits; the first description also offers
// *.p files.
constexpr const char* kSaveFilter = QT_TRANSLATE_NOOP(
    "BlockListCommands",
    " Raw files  (*.BIN)|*.bin;*.p| Zx81 'P' files  (*.P)|*.p| Other files (*.*)|*.*");

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The view is the parent, so these commands are destroyed with the view they serve.
BlockListCommands::BlockListCommands(BlockListContext context)
    : QObject(context.view), context_(std::move(context)) {
  connect(context_.view, &BlockListView::commandChosen, this, &BlockListCommands::Run);
}

// Each case returns at once; a value outside the listed commands falls through and does nothing.
void BlockListCommands::Run(BlockListCommand command, size_t position) {
  switch (command) {
    case BlockListCommand::ChangePause:
      ChangePause(position);
      return;
    case BlockListCommand::AddSilenceBefore:
      Edit({.Kind = BlockEditKind::SilenceBefore, .Position = position}, tr("Add a Silence."));
      return;
    case BlockListCommand::AddSilenceAfter:
      Edit({.Kind = BlockEditKind::SilenceAfter, .Position = position}, tr("Add a Silence."));
      return;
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
}

// Every refusal is shown under `title` with the session's reason. A success is emitted with what
// changed, so the owner redraws it; nothing is redrawn here.
bool BlockListCommands::Edit(const BlockEdit& edit, const QString& title) {
  const Result<Changes> changed = context_.edit(edit);
  if (!changed) {
    context_.prompts->ShowMessage(
        {context_.owner, MessageIcon::Warning, title, Text(changed.error().message), false});
    return false;
  }
  emit edited(changed.value());
  return true;
}

// Only a silence has a pause, and a row that is not one is ignored. The box offers the current
// pause. An emptied box counts as a cancel, like the Cancel button. A parse error is shown here. A
// value that parses can still be refused by SetPause, and Edit shows that refusal.
void BlockListCommands::ChangePause(size_t position) {
  const BlockEntry* entry = context_.list->At(position);
  if (!entry || !entry->IsSilence()) return;
  const QString answer = context_.prompts->AskText(
      {context_.owner, tr(kPausePrompt), tr("Pause:"), QString::number(entry->PauseMs)});
  if (answer.isEmpty()) return;  // cancelled
  const Result<int64_t> pause = ParsePauseAnswer(answer.toStdString());
  if (!pause) {
    context_.prompts->ShowMessage(
        {context_.owner, MessageIcon::Warning, tr("Pause:"), Text(pause.error().message), false});
    return;
  }
  Edit({.Kind = BlockEditKind::SetPause, .Position = position, .PauseMs = pause.value()},
       tr("Pause:"));
}

// Nothing is deleted unless the question box returns true; its text names the entry's type.
void BlockListCommands::Delete(size_t position) {
  const BlockEntry* entry = context_.list->At(position);
  if (!entry) return;
  const QString text = tr("Delete This bloc: \"%1\"").arg(Text(TypeText(*entry)));
  if (!context_.prompts->ShowMessage(
          {context_.owner, MessageIcon::Question, tr("Delete confirmation:"), text, true}))
    return;
  Edit({.Kind = BlockEditKind::Delete, .Position = position}, tr("Delete confirmation:"));
}

// This check is shared by the three byte commands. It gives nullptr when the row does not exist,
// is not data, there is no block folder, or the block's file is missing, so callers may
// dereference the folder afterwards.
const BlockEntry* BlockListCommands::EntryWithFile(size_t position) const {
  const BlockEntry* entry = context_.list->At(position);
  const BlockFolder* folder = context_.folder();
  if (!entry || !entry->IsData() || !folder || !folder->Exists(entry->Key)) return nullptr;
  return entry;
}

// The block is read again at each showing; a read failure shows an error and leaves any open
// viewer as it was.
void BlockListCommands::ViewBytes(size_t position) {
  const BlockEntry* entry = EntryWithFile(position);
  if (!entry) return;
  const BlockFolder& folder = *context_.folder();
  const Result<std::vector<uint8_t>> bytes = folder.Read(entry->Key);
  if (!bytes) {
    ShowError(tr("View ASCII codes"), Text(bytes.error().message));
    return;
  }
  // The viewer is made once, owned by `owner`, and reused for later blocks.
  if (!viewer_) viewer_ = new Viewer(context_.owner);
  // The header found before `position` travels with the bytes, so the viewer can show the block in
  // that header's terms.
  const ViewSubject subject{bytes.value(), entry->Family,
                            HeaderBefore(*context_.list, position, folder)};
  // raise() after show() brings an already open viewer back in front.
  viewer_->ShowBlock(subject, ViewerText(bytes.value(), static_cast<int64_t>(entry->Family)));
  viewer_->show();
  viewer_->raise();
}

// The bytes change, so the row's verdict and name are those of the new bytes: a block that
// held its checksum no longer shows "OK" once inverted.
void BlockListCommands::InvertBits(size_t position) {
  const BlockEntry* entry = EntryWithFile(position);
  if (!entry) return;
  // The path is taken before the edit so the failure text names the block's file.
  const QString path = Text(context_.folder()->BlockFilePath(entry->Key));
  const Result<Changes> changed =
      context_.edit({.Kind = BlockEditKind::Invert, .Position = position});
  if (!changed) {
    ShowError(tr("Invert bits."),
              tr("%1 was not changed:\n%2").arg(path, Text(changed.error().message)));
    return;
  }
  emit edited(changed.value());
}

void BlockListCommands::SaveBlock(size_t position) {
  const BlockEntry* entry = EntryWithFile(position);
  if (!entry) return;
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.owner = context_.owner;
  request.title = tr("Save a 'raw' block file...");
  request.fileName = tr("NewRawBloc.bin");
  // The folder is the last save's folder, else the recording's folder, else home. For example, a
  // first save with no recording loaded opens in the home folder.
  request.initialDir = !lastSaveFolder_.isEmpty() ? lastSaveFolder_ : context_.recordingFolder();
  if (request.initialDir.isEmpty()) request.initialDir = QDir::homePath();
  request.filters = ParseFilter(tr(kSaveFilter));
  const QString chosen = context_.prompts->AskFileName(request);
  // Focus goes back to the owner whether the dialog was cancelled or not.
  if (context_.owner) context_.owner->activateWindow();
  if (chosen.isEmpty()) return;

  const QFileInfo target(chosen);
  // The folder is remembered before the save, so the next dialog opens there even when this save
  // fails.
  lastSaveFolder_ = target.absolutePath();
  const Status saved =
      SaveBlockAs(*context_.folder(), entry->Key, target.absoluteFilePath().toStdString());
  if (!saved) {
    ShowError(
        tr("Save failed"),
        tr("%1 was not saved:\n%2").arg(target.absoluteFilePath(), Text(saved.error().message)));
  }
}

void BlockListCommands::ShowError(const QString& title, const QString& text) {
  context_.prompts->ShowMessage({context_.owner, MessageIcon::Error, title, text, false});
}

}  // namespace morvandell
