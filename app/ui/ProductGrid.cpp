/*
 * Shows the product listing as a table and keeps its current row in step with the listing's own. A
 * move by the user goes out as rowChosen; the window moves the listing and answers with
 * showCurrentRow, which sets the row without announcing it again. Columns are recognised by header
 * text, since a model reset may change their number and order. The selection is used only to mark
 * the current row, and GridCellPainter turns that mark into colours.
 */
#include "app/ui/ProductGrid.h"

#include "app/ui/ListingTableModel.h"
#include "app/ui/RecordIndicator.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>

namespace gondar::app {
namespace {

// Room for what the columns hold: the description and the complementary information are long texts.
int preferredWidth(const QString& column) {
    // The names must match the header text exactly; a column not listed here gets 84.
    if (column == "pDescricao" || column == "nInfCpl") return 300;
    if (column == "pEAN") return 110;
    return 84;
}

} // namespace

ProductGrid::ProductGrid(QWidget* parent) : QTableView(parent) {
    setObjectName("DBGrid1");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false); // Tab and Enter leave the grid for the next control
    setItemDelegate(new GridCellPainter(this));
    // Replaces the default header, so it has to come before the lines that set the row height and
    // the width through verticalHeader().
    setVerticalHeader(new RecordIndicator(this));
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        Q_EMIT titleClicked(model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString());
    });
}

void ProductGrid::setModel(QAbstractItemModel* model) {
    // The base call comes first: it installs the new selection model connected to below, and it
    // lets the view handle a reset before sizeColumns does. The model must not be null, as
    // sizeColumns reads it at once.
    QTableView::setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &ProductGrid::sizeColumns);
    sizeColumns();
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        verticalHeader()->viewport()->update(); // the pointer follows the current row
        markCurrentRow();
        // While showCurrentRow is at work the change came from the listing, so it is not sent back
        // to it.
        if (!syncing_ && current.isValid()) Q_EMIT rowChosen(current.row());
    });
}

void ProductGrid::sizeColumns() {
    for (int column = 0; column < model()->columnCount(); ++column)
        setColumnWidth(column, preferredWidth(model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));
    applyHiddenColumns();
}

void ProductGrid::setColumnNameHidden(const QString& name, bool hidden) {
    if (hidden)
        hiddenColumns_.insert(name);
    else
        hiddenColumns_.remove(name);
    // The name is kept even when no model is set yet; setModel applies it later through
    // sizeColumns.
    applyHiddenColumns();
}

// A new listing may hold other columns, in another order: the names decide.
void ProductGrid::applyHiddenColumns() {
    if (!model()) return;
    // Every column is set both ways, so an index hidden for an earlier listing is shown again when
    // another column takes its place.
    for (int column = 0; column < model()->columnCount(); ++column)
        setColumnHidden(column,
                        hiddenColumns_.contains(model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));
}

void ProductGrid::showCurrentRow(int row) {
    if (!model() || !selectionModel()) return;
    syncing_ = true;
    // Keeps the user's column; with no current cell the column is -1, and 0 is used. If the user
    // goes to row 5 and the listing stays on 3, this returns to 3 without a second rowChosen.
    const int column = std::max(currentIndex().column(), 0);
    if (row < 0)
        selectionModel()->clearCurrentIndex();
    else
        setCurrentIndex(model()->index(row, column));
    syncing_ = false;
    // Needed although currentChanged marks too: that signal is not sent when the index stays the
    // same.
    markCurrentRow();
    viewport()->update();
}

void ProductGrid::setCurrentRowMarked(bool marked) {
    marked_ = marked;
    markCurrentRow();
    viewport()->update();
}

// The user cannot select (NoSelection): the selection only ever holds the marked current row.
void ProductGrid::markCurrentRow() {
    if (!selectionModel()) return;
    if (marked_ && currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clearSelection();
}

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* grid = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool focused = grid && grid->hasFocus() && grid->currentIndex() == index;
    const bool marked = option.state & QStyle::State_Selected;
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const int recordNumber = index.row() + 1;
    const QColor plainColor = recordNumber % 2 ? kOddRowColor : kEvenRowColor;
    // The mark wins over the cancelled colour, which wins over the alternating ones; the focused
    // cell's colour covers them all. Row 0 is record 1 and so takes the odd colour.
    const QColor rowColor =
        marked ? kMarkedRowColor : (index.data(kCancelledRowRole).toBool() ? kCancelledRowColor : plainColor);
    painter->fillRect(option.rect, focused ? kFocusCellColor : rowColor);
    if (focused || marked) cell.font.setBold(true);
    painter->save();
    painter->setFont(cell.font);
    if (marked && !focused) painter->setPen(Qt::white);
    painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, cell.text);
    painter->restore();
}

} // namespace gondar::app
