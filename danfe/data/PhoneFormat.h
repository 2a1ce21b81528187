#pragma once
// Telephone numbers of the DANFe.
#include <string>
#include <string_view>

namespace gondar::danfe {

// A phone written by the length of its number: NNNN-NNNN, NNNNN-NNNN, (AA)NNNN-NNNN, (AA)NNNNN-NNNN,
// 0800-NNN-NNNN, +CC(AA)NNNN-NNNN, +CC(AA)NNNNN-NNNN; empty when the text holds no non-zero digit.
std::string FormatarTelefone(std::string_view text);

} // namespace gondar::danfe
