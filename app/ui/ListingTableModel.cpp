/*
 * Adapts the product listing to Qt's table views. Row counts, texts and headers are read from the
 * listing on each request, and its change notices come back through listingChanged, which turns
 * them into model signals. The destructor unregisters the observer, so the listing must outlive
 * the model.
 */
#include "app/ui/ListingTableModel.h"

#include <QFont>

namespace gondar::app {

ListingTableModel::ListingTableModel(store::ProductListing& listing, QObject* parent)
    : QAbstractTableModel(parent), listing_(listing) {
    listing_.addObserver(this);
}

ListingTableModel::~ListingTableModel() { listing_.removeObserver(this); }

// A table's cells have no children, so a valid parent gets 0.
int ListingTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : listing_.rowCount(); }

int ListingTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(listing_.columns().size());
}

QVariant ListingTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= listing_.rowCount()) return {};
    if (role == kCancelledRowRole) return cancelledRow && cancelledRow(index.row());
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(listing_.displayText(index.row(), index.column()));
}

QVariant ListingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(listing_.columns()[static_cast<std::size_t>(section)].name);
    if (role == Qt::FontRole) {
        QFont font;
        font.setPointSize(9);
        font.setBold(true);
        return font;
    }
    return {};
}

void ListingTableModel::listingChanged(Change change, int row) {
    switch (change) {
    case Change::Reset:
        beginResetModel();
        endResetModel();
        // A reset makes attached views drop their current index, so the current row is announced
        // again once it ends.
        Q_EMIT currentRowMoved(listing_.currentRow());
        break;
    case Change::RowUpdated:
        // Rows outside the listing are ignored. With 12 columns, an update of row 3 covers cells
        // (3, 0) to (3, 11).
        if (row >= 0 && row < rowCount()) Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        break;
    case Change::CurrentMoved:
        Q_EMIT currentRowMoved(listing_.currentRow());
        break;
    }
}

} // namespace gondar::app
