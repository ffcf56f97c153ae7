// Fills the report view from the BlockList and turns a double click on a data entry into the
// sample where its block starts.
#include "blocks/BlockListView.h"

#include <QHeaderView>

#include "blocks/block_texts.h"

namespace morvandell {

namespace {

// Widths in twips (15 per pixel) of the four columns of the block list; the check column takes
// the room left, so no column is cut and no horizontal scroll bar is needed.
constexpr int kTwipsPerPixel = 15;
constexpr int kColumnTwips[] = {1440, 1440, 3440, 1440};
constexpr int kKeyRole = Qt::UserRole;  // each row keeps its entry's key, as the list did
constexpr int kFirstSampleRole = Qt::UserRole + 1;

}  // namespace

BlockListView::BlockListView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("ListView");
  setColumnCount(5);
  setHeaderLabels({"Type", "Codes:", "Name:", "Length:", "Check:"});
  for (int column = 0; column < 4; ++column) {
    setColumnWidth(column, kColumnTwips[column] / kTwipsPerPixel);
  }
  // The stretched last column never shrinks below the width it was given: give it just its
  // heading's width.
  constexpr int kHeadingMargin = 6;
  setColumnWidth(4, header()->fontMetrics().horizontalAdvance("Check:") + kHeadingMargin);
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
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (itemAt(at) == nullptr) return;
    // Opened centred on the pointer.
    const QPoint global = viewport()->mapToGlobal(at);
    blockMenu_->popup(global - QPoint(blockMenu_->sizeHint().width() / 2, 0));
  });
}

void BlockListView::BuildBlockMenu() {
  blockMenu_ = new QMenu(this);
  blockMenu_->setObjectName("POPUP4");
  const auto add = [this](const char* name, const char* caption) {
    QAction* action = blockMenu_->addAction(caption);
    action->setObjectName(name);
  };
  add("POP4_AddS1", "Add a Silence behind this blocks.");
  add("POP4_AddS2", "Add a Silence after this blocks.");
  add("POP4_DEL", "Delete this item.");
  blockMenu_->addSeparator();
  add("Mnu_Viewer", "View ASCII codes");
  blockMenu_->addSeparator();
  add("POP4_invbits", "Invert bits.");
  blockMenu_->addSeparator();
  add("POP4_Save", "Save block as is...");
}

void BlockListView::Fill(const BlockList& list) {
  setUpdatesEnabled(false);
  clear();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(list.size()));
  for (const BlockEntry& entry : list) {
    auto* row = new QTreeWidgetItem(QStringList{
        QString::fromStdString(TypeText(entry)), QString::fromStdString(CodesText(entry)),
        QString::fromStdString(NameText(entry)), QString::fromStdString(LengthText(entry)),
        QString::fromUtf8(CheckText(entry.Check))});
    row->setData(0, kKeyRole, QString::fromStdString(entry.Key));
    if (!entry.RepairedWith.empty())
      row->setToolTip(4, QString::fromStdString("Repaired with " + entry.RepairedWith));
    const bool located = entry.IsData() && entry.FirstSample >= 0;
    row->setData(0, kFirstSampleRole, qlonglong{located ? entry.FirstSample : -1});
    rows.append(row);
  }
  addTopLevelItems(rows);
  setUpdatesEnabled(true);
}

}  // namespace morvandell
