#pragma once
// Binds a detail edit or check box to one field of the listing's current row: it shows the field's text,
// and typing into an editable one edits the row (saved on post or when the current row moves).
#include "store/listing/ProductListing.h"

#include <QObject>
#include <string>

class QLineEdit;
class QCheckBox;

namespace gondar::app {

class FieldBinding : public QObject, private store::ListingObserver {
    Q_OBJECT
public:
    FieldBinding(store::ProductListing& listing, std::string field, QLineEdit* edit);
    FieldBinding(store::ProductListing& listing, std::string field, QCheckBox* check);
    ~FieldBinding() override;

    // Shows the field again (after display suspension ends, for example).
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listingChanged(Change change, int row) override;
    void typed(const QString& text);

    store::ProductListing& listing_;
    std::string field_;
    QLineEdit* edit_ = nullptr;
    QCheckBox* check_ = nullptr;
    bool typing_ = false; // the listing is taking the edit's typed text
};

} // namespace gondar::app
