#pragma once

namespace gondar::store {

// What bound controls (the grid, the detail fields) hear from the listing. Silent while display is suspended.
class ListingObserver {
public:
    enum class Change {
        Reset,       // rows, columns or their number changed
        RowUpdated,  // the values of one row changed
        CurrentMoved // another row became current, or the editing state changed
    };
    virtual ~ListingObserver() = default;
    virtual void listingChanged(Change change, int row) = 0;
};

} // namespace gondar::store
