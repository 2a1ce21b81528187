#pragma once
// The grid's view of the product listing; it holds no data of its own.
#include "store/listing/ProductListing.h"

#include <QAbstractTableModel>

namespace gondar::app {

class ListingTableModel : public QAbstractTableModel, private store::ListingObserver {
    Q_OBJECT
public:
    explicit ListingTableModel(store::ProductListing& listing, QObject* parent = nullptr);
    ~ListingTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void currentRowMoved(int row);

private:
    void listingChanged(Change change, int row) override;
    store::ProductListing& listing_;
};

} // namespace gondar::app
