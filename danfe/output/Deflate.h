#pragma once
// Zlib streams, as a PDF's FlateDecode filter reads them.
#include <string>
#include <string_view>

namespace gondar::danfe {

// Compressed with one compressor per thread, reset between streams: a report of a thousand pages allocates its
// tables once.
std::string ComprimirZlib(std::string_view dados);

} // namespace gondar::danfe
