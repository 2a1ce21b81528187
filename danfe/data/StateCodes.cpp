/*
 * Finds a state's abbreviation by scanning a fixed table of code pairs. The scan does not depend
 * on their order, and a code without a match, such as 0, gives an empty string.
 */
#include "danfe/data/StateCodes.h"

#include <utility>

namespace gondar::danfe {

std::string SiglaUF(int cUF) {
    static constexpr std::pair<int, const char*> kStates[] = {
        {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"}, {21, "MA"}, {22, "PI"},
        {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"}, {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"},
        {33, "RJ"}, {35, "SP"}, {41, "PR"}, {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
    };
    for (const auto& [code, abbreviation] : kStates)
        if (code == cUF) return abbreviation;
    return {};
}

} // namespace gondar::danfe
