#pragma once
// The two-letter abbreviation of a Brazilian state from its IBGE code.
#include <string>

namespace gondar::danfe {

// "SP" for 35, "DF" for 53; empty for a code that names no state.
std::string SiglaUF(int cUF);

} // namespace gondar::danfe
