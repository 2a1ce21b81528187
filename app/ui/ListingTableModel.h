#pragma once
// The grid's view of the product listing; it holds no data of its own.
#include "store/listing/ProductListing.h"

#include <QAbstractTableModel>
#include <functional>

namespace gondar::app {

// True for the rows of an invoice found cancelled at import.
inline constexpr int kCancelledRowRole = Qt::UserRole + 1;

class ListingTableModel : public QAbstractTableModel, private store::ListingObserver {
    Q_OBJECT
public:
    explicit ListingTableModel(store::ProductListing& listing, QObject* parent = nullptr);
    ~ListingTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Whether a row belongs to a cancelled invoice; none are when unset.
    std::function<bool(int row)> cancelledRow;

signals:
    void currentRowMoved(int row);

private:
    void listingChanged(Change change, int row) override;
    store::ProductListing& listing_;
};

} // namespace gondar::app
