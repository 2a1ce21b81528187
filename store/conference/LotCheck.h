#pragma once
// A label's lot and expiry against the invoice's lots of the item (rastro): a lot not on the invoice, or an expiry
// other than the invoice's for that lot, is a mismatch. Nothing is compared when either side has no lot.
#include "store/conference/Gs1Label.h"
#include "store/import/ItemUnits.h"

#include <optional>
#include <vector>

namespace gondar::store {

std::optional<LotMismatch> checkLot(const std::vector<ItemLot>& invoiceLots, const Gs1Label& label);

} // namespace gondar::store
