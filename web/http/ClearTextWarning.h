#pragma once
// The lookups send a person's or a company's number; over plain HTTP anyone on the way reads it.
#include <optional>
#include <string>
#include <string_view>

namespace gondar::web {

// The warning for `url` (the address the setting `setting` gave) when it is plain http://; none for any other.
std::optional<std::string> clearTextWarning(std::string_view url, std::string_view setting);

} // namespace gondar::web
