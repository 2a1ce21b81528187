#pragma once
// Pairs every suspension of the listing's display with its resumption, whatever ends the bulk work.
#include "store/listing/ProductListing.h"

namespace gondar::store {

class SuspendedDisplay {
public:
    explicit SuspendedDisplay(ProductListing& listing) : listing_(listing) { listing_.disableControls(); }
    ~SuspendedDisplay() { listing_.enableControls(); }
    SuspendedDisplay(const SuspendedDisplay&) = delete;
    SuspendedDisplay& operator=(const SuspendedDisplay&) = delete;

private:
    ProductListing& listing_;
};

} // namespace gondar::store
