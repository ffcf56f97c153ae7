// Fills the report view from the BlockList and turns a double click on a data entry into the
// sample where its block starts.
#include "ui/widgets/BlockListView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

#include "blocks/block_commands.h"
#include "blocks/block_texts.h"

namespace morvandell {

namespace {

// Widths in twips (15 per pixel) of the four columns of the block list; the check column takes
// the room left, so no column is cut and no horizontal scroll bar is needed.
constexpr int kTwipsPerPixel = 15;
constexpr int kColumnTwips[] = {1440, 1440, 3440, 1440};
constexpr int kKeyRole = Qt::UserRole;  // each row keeps its entry's key, as the list did
constexpr int kFirstSampleRole = Qt::UserRole + 1;
constexpr int kSilenceRole = Qt::UserRole + 2;
constexpr int kBytesOfferedRole = Qt::UserRole + 3;

}  // namespace

BlockListView::BlockListView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("ListView");
  setColumnCount(5);
  setHeaderLabels({tr("Type"), tr("Codes:"), tr("Name:"), tr("Length:"), tr("Check:")});
  for (int column = 0; column < 4; ++column) {
    setColumnWidth(column, kColumnTwips[column] / kTwipsPerPixel);
  }
  // The stretched last column never shrinks below the width it was given: give it just its
  // heading's width.
  constexpr int kHeadingMargin = 6;
  setColumnWidth(4, header()->fontMetrics().horizontalAdvance(tr("Check:")) + kHeadingMargin);
  header()->setStretchLastSection(true);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::CustomContextMenu);
  BuildBlockMenu();

  connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    const qlonglong first = item->data(0, kFirstSampleRole).toLongLong();
    if (first >= 0) emit blockActivated(first);
  });
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!filling_) emit rowSelected(SelectedPosition());
  });
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QTreeWidgetItem* row = itemAt(at);
    if (row == nullptr) return;
    OfferByteCommands(*row);  // the menu key opens it without a click
    // Opened centred on the pointer.
    const QPoint global = viewport()->mapToGlobal(at);
    blockMenu_->popup(global - QPoint(blockMenu_->sizeHint().width() / 2, 0));
  });
}

void BlockListView::BuildBlockMenu() {
  blockMenu_ = new QMenu(this);
  blockMenu_->setObjectName("POPUP4");
  const auto add = [this](const char* name, const QString& caption, const QString& tip,
                          BlockListCommand command) {
    QAction* action = blockMenu_->addAction(caption);
    action->setObjectName(name);
    action->setStatusTip(tip);
    connect(action, &QAction::triggered, this, [this, command] {
      const size_t position = SelectedPosition();
      if (position != 0) emit commandChosen(command, position);
    });
    return action;
  };
  add("POP4_AddS1", tr("Add a Silence behind this blocks."),
      tr("Insert a 3-second silence before this entry."), BlockListCommand::AddSilenceBefore);
  add("POP4_AddS2", tr("Add a Silence after this blocks."),
      tr("Insert a 3-second silence right after this entry."), BlockListCommand::AddSilenceAfter);
  add("POP4_DEL", tr("Delete this item."), tr("Leave this entry out of the list and the images."),
      BlockListCommand::Delete);
  blockMenu_->addSeparator();
  byteCommands_ << add("Mnu_Viewer", tr("View ASCII codes"),
                       tr("Show the block's bytes as text, listing or screen picture."),
                       BlockListCommand::ViewBytes);
  blockMenu_->addSeparator();
  byteCommands_ << add("POP4_invbits", tr("Invert bits."), tr("Invert every bit of the block."),
                       BlockListCommand::InvertBits);
  blockMenu_->addSeparator();
  byteCommands_ << add("POP4_Save", tr("Save block as is..."),
                       tr("Write the block's bytes into a file of their own."),
                       BlockListCommand::SaveBlock);
}

size_t BlockListView::SelectedPosition() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return 0;
  return static_cast<size_t>(indexOfTopLevelItem(selected.first())) + 1;
}

void BlockListView::OfferByteCommands(const QTreeWidgetItem& row) {
  const bool offered = row.data(0, kBytesOfferedRole).toBool();
  for (QAction* action : byteCommands_) action->setEnabled(offered);
}

void BlockListView::mousePressEvent(QMouseEvent* event) {
  QTreeWidgetItem* row = itemAt(event->position().toPoint());
  if (row == nullptr) return;
  QTreeWidget::mousePressEvent(event);
  setCurrentItem(row);
  OfferByteCommands(*row);
  if (event->button() == Qt::LeftButton && row->data(0, kSilenceRole).toBool()) {
    // Asked once the click is over, so the input box does not open inside the press.
    const size_t position = static_cast<size_t>(indexOfTopLevelItem(row)) + 1;
    QTimer::singleShot(
        0, this, [this, position] { emit commandChosen(BlockListCommand::ChangePause, position); });
  }
}

void BlockListView::Fill(const BlockList& list) {
  setUpdatesEnabled(false);
  filling_ = true;  // a row selected again is no new choice of the user's
  // The selected entry stays selected when it is still in the list, as after an insert.
  const QList<QTreeWidgetItem*> selected = selectedItems();
  const QString selectedKey =
      selected.isEmpty() ? QString() : selected.first()->data(0, kKeyRole).toString();
  clear();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(list.size()));
  for (const BlockEntry& entry : list) {
    auto* row = new QTreeWidgetItem(QStringList{
        QString::fromStdString(TypeText(entry)), QString::fromStdString(CodesText(entry)),
        QString::fromStdString(NameText(entry)), QString::fromStdString(LengthText(entry)),
        QString::fromUtf8(CheckText(entry.Check))});
    row->setData(0, kKeyRole, QString::fromStdString(entry.Key));
    if (const std::string repair = RepairText(entry); !repair.empty())
      row->setToolTip(4, QString::fromStdString(repair));
    const bool located = entry.IsData() && entry.FirstSample >= 0;
    row->setData(0, kFirstSampleRole, qlonglong{located ? entry.FirstSample : -1});
    row->setData(0, kSilenceRole, entry.IsSilence());
    row->setData(0, kBytesOfferedRole, ByteCommandsOffered(entry));
    rows.append(row);
  }
  addTopLevelItems(rows);
  for (QTreeWidgetItem* row : rows)
    if (!selectedKey.isEmpty() && row->data(0, kKeyRole).toString() == selectedKey)
      setCurrentItem(row);
  filling_ = false;
  setUpdatesEnabled(true);
  emit filled();
}

void BlockListView::SelectPosition(size_t position) {
  QTreeWidgetItem* row = position == 0 ? nullptr : topLevelItem(static_cast<int>(position) - 1);
  if (row == nullptr) return;
  setCurrentItem(row);
  scrollToItem(row);
}

}  // namespace morvandell
