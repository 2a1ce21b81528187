#pragma once
// Reads the divergences of the whole product table.
#include "store/ProductStore.h"
#include "store/report/Divergences.h"

namespace gondar::store {

DivergenceReport readDivergences(ProductStore& store);

} // namespace gondar::store
