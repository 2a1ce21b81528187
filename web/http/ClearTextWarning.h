#pragma once
// The lookups send a person's or a company's number; over plain HTTP anyone on the way reads it.
#include "store/view/View.h"

#include <string_view>

namespace gondar::web {

// Logs a warning when `url` (the address the setting `setting` gave) is plain http://; nothing for any other.
void warnWhenInClear(store::View& view, std::string_view url, std::string_view setting);

} // namespace gondar::web
