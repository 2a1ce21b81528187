#pragma once
// The layout version of a document decides a few DANFe texts (freight, FATURA, medicine details).
#include "nfe/model/NFe.h"

namespace gondar::danfe {

// Version 4.00 or later.
bool VersaoAPartirDe400(const nfe::TNFe& nfe);

// Exactly version 2.00.
bool Versao200(const nfe::TNFe& nfe);

} // namespace gondar::danfe
