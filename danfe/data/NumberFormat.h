#pragma once
// Printed numbers of the DANFe: always ',' for decimals and '.' for thousands, whatever the system locale.
#include "nfe/model/Currency.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gondar::danfe {

// A decimal number held exactly: `units` counts steps of 10^-scale (a Currency is units of 1/10,000, scale 4).
struct ExactDecimal {
    std::int64_t units = 0;
    int scale = 0;
};

// The pattern for n decimals: ",0." and n zeros; "0" for n below 1.
std::string MascaraCasas(int casas);

// `value` written with `pattern` (",0.00" when empty): the pattern's number of decimals, thousands dots when the
// pattern has a ','. Halfway values round away from zero.
std::string FormatarValorBr(ExactDecimal value, std::string_view pattern = {});

// A Currency written exactly: its four decimals are rounded to the pattern's, never passed through a float.
std::string FormatarValorBr(nfe::Currency value, std::string_view pattern = {});

// The same for a binary floating-point value, taken at its shortest decimal form so that 1.005 prints 1,01.
std::string FormatarValorBr(double value, std::string_view pattern = {});

// A quantity with thousands dots and the decimals of its shortest form, at most `casasMaximas` of them (rounded
// like the rest): 12 prints 12, 1.5 prints 1,5.
std::string FormatarQuantidadeBr(double value, int casasMaximas);

} // namespace gondar::danfe
