#pragma once
// Zlib streams, as a PDF's FlateDecode filter reads them.
#include <string>
#include <string_view>

namespace gondar::danfe {

// Compressed with one compressor per thread, reset between streams: a report of a thousand pages allocates its
// tables once.
std::string ComprimirZlib(std::string_view dados);
// The same into `saida`, replacing what it held: a writer that reuses one buffer for every page spares the allocator a
// large block per page.
void ComprimirZlib(std::string_view dados, std::string& saida);

} // namespace gondar::danfe
