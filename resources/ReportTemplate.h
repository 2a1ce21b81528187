#pragma once
#include <string_view>

namespace gondar::resources {

// The bytes of the DANFe report template, the seed of DANFeRetrato.fr3.
std::string_view reportTemplate();

} // namespace gondar::resources
