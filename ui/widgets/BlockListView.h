// The list control of the main window: the block list in report view, one row per entry, with
// the columns "Type", "Codes:", "Name:", "Length:" and the checksum verdict "Check:".
#pragma once

#include <QMenu>
#include <QTreeWidget>
#include <cstddef>
#include <cstdint>

#include "blocks/block_list.h"

namespace morvandell {

// What the user asked for on an entry, by a left click on a silence or from the pop-up menu.
enum class BlockListCommand {
  ChangePause,
  AddSilenceBefore,
  AddSilenceAfter,
  Delete,
  ViewBytes,
  InvertBits,
  SaveBlock,
};

class BlockListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit BlockListView(QWidget* parent = nullptr);

  // Shows the entries of `list`, replacing every row; the selected entry stays selected.
  void Fill(const BlockList& list);

  // Selects the row of the entry at a 1-based list position and shows it.
  void SelectPosition(size_t position);

 signals:
  // The rows were filled again from the list.
  void filled();
  // The selected row changed: the entry's 1-based list position, 0 when none is selected.
  void rowSelected(size_t position);
  // A data entry that knows where it came from was double-clicked: its first sample.
  void blockActivated(int64_t firstSample);
  // A command on the entry at a 1-based list position.
  void commandChosen(BlockListCommand command, size_t position);

 protected:
  // Selects the entry under the pointer and sets which pop-up commands apply to it; a left
  // click on a silence asks for its pause.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void BuildBlockMenu();
  // Makes the byte commands available exactly when the row is a decoded data entry.
  void OfferByteCommands(const QTreeWidgetItem& row);
  // The 1-based list position of the selected row, 0 when none.
  size_t SelectedPosition() const;

  QMenu* blockMenu_ = nullptr;    // POPUP4, opened by a right click on a row
  QList<QAction*> byteCommands_;  // offered only for decoded data entries
  bool filling_ = false;          // Fill is replacing the rows
};

}  // namespace morvandell
