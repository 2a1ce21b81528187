#pragma once
// Digit-based texts of the DANFe: access keys, CNPJ/CPF (keys and CNPJs may hold upper-case letters), CEP and
// zero-filled numbers.
#include <cstddef>
#include <string>
#include <string_view>

namespace gondar::danfe {

// The characters '0' to '9' of a text, in order.
std::string ApenasNumerosStr(std::string_view text);

// The text without leading and trailing blanks and control characters.
std::string Aparar(std::string_view text);

// `text` padded on the left with `fill` to `length` characters; a longer text keeps its leftmost `length`.
// Characters are counted as UTF-8 code points.
std::string CompletarEsquerda(std::string_view text, std::size_t length, char fill = ' ');

// The digits and upper-case letters of a key in groups of four separated by single blanks (44 give 11 groups).
std::string FormatarChaveEmGrupos(std::string_view text);

// A CNPJ of 14 digits and upper-case letters as 99.999.999/9999-99 ("12.ABC.345/01DE-35"); otherwise any non-zero
// count of digits brought to 11 as 999.999.999-99; no digits, empty.
std::string FormatarCnpjCpf(std::string_view text);

// A numeric CEP as 99999-999 (a five-digit CEP is the prefix: 12345 prints 12345-000).
std::string FormatarCepNumero(long long cep);

// Every occurrence of `from` in `text` replaced by `to`.
std::string SubstituirTodos(std::string_view text, std::string_view from, std::string_view to);

} // namespace gondar::danfe
