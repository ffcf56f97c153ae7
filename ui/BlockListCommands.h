// What the block list's clicks and pop-up commands do: change a silence's pause, insert and
// delete entries, and view, invert or save the bytes of a block. The edits themselves are the
// session's; this object asks the user, hands the edit on and says what changed.
#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"
#include "session/block_edit.h"
#include "session/session.h"
#include "ui/Prompts.h"
#include "ui/widgets/BlockListView.h"

namespace morvandell {

class Viewer;

struct BlockListContext {
  QWidget* owner = nullptr;  // the window the dialogs and the viewer belong to
  Prompts* prompts = nullptr;
  const BlockList* list = nullptr;  // the list shown
  BlockListView* view = nullptr;
  std::function<const BlockFolder*()> folder;  // nullptr when there is no block folder
  // Makes an edit of the list (the session's EditBlock): what changed, or why it was refused.
  std::function<Result<Changes>(const BlockEdit&)> edit;
  std::function<QString()> recordingFolder;  // the loaded recording's folder, or empty
};

class BlockListCommands : public QObject {
  Q_OBJECT
 public:
  explicit BlockListCommands(BlockListContext context);

  void Run(BlockListCommand command, size_t position);
  // The viewer window, once "View ASCII codes" has opened it.
  Viewer* ViewerWindow() const { return viewer_; }

 signals:
  // A command changed the list's entries or a block's bytes: `changes` says what to redraw.
  void edited(const morvandell::Changes& changes);

 private:
  void ChangePause(size_t position);
  void Delete(size_t position);
  // Hands `edit` on; a refusal is shown under `title`. True when the list changed.
  bool Edit(const BlockEdit& edit, const QString& title);
  void ViewBytes(size_t position);
  void InvertBits(size_t position);
  void SaveBlock(size_t position);
  void ShowError(const QString& title, const QString& text);
  // The data entry a byte command works on, when its block file exists; else nullptr.
  const BlockEntry* EntryWithFile(size_t position) const;

  BlockListContext context_;
  Viewer* viewer_ = nullptr;  // made when first needed; keeps its text between showings
  QString lastSaveFolder_;    // the folder of the last block saved
};

}  // namespace morvandell
