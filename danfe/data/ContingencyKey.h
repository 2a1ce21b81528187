#pragma once
// The 36-digit key printed as the second barcode of documents issued on security paper (FS-IA, FS-DA).
#include "nfe/model/NFe.h"

#include <string>

namespace gondar::danfe {

// State, emission form, recipient, total, ICMS and ST flags, day of issue and a modulo-11 check digit.
std::string GerarChaveContingencia(const nfe::TNFe& nfe);

// The modulo-11 check digit of the first 35 digits of a contingency key.
char DigitoVerificadorChaveContingencia(const std::string& digits35);

} // namespace gondar::danfe
