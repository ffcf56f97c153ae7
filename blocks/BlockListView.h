// The list control of the main window: the block list in report view, one row per entry, with
// the columns "Type", "Codes:", "Name:", "Length:" and the checksum verdict "Check:".
#pragma once

#include <QMenu>
#include <QTreeWidget>
#include <cstdint>

#include "blocks/block_list.h"

namespace morvandell {

class BlockListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit BlockListView(QWidget* parent = nullptr);

  // Shows the entries of `list`, replacing every row.
  void Fill(const BlockList& list);

 signals:
  // A data entry that knows where it came from was double-clicked: its first sample.
  void blockActivated(int64_t firstSample);

 private:
  void BuildBlockMenu();

  QMenu* blockMenu_ = nullptr;  // POPUP4, opened by a right click on a row
};

}  // namespace morvandell
