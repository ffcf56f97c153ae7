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
  // The key of the entry shown in a row (0-based), or an empty text.
  QString KeyOfRow(int row) const;
  // The pop-up menu shown by a right click on a row ("Add a Silence behind this blocks." ...).
  QMenu* Popup() { return popup_; }

 signals:
  // A data entry that knows where it came from was double-clicked: its first sample.
  void BlockActivated(int64_t firstSample);

 private:
  void BuildPopup();

  QMenu* popup_ = nullptr;
};

}  // namespace morvandell
