#pragma once
// The signature as read (never produced nor checked here) and the authorisation protocol (protNFe/infProt).
#include "nfe/model/Types.h"

namespace gondar::nfe {

struct TSignature {
    std::string URI;
    std::string DigestValue;
    std::string SignatureValue;
    std::string X509Certificate;
    bool operator==(const TSignature&) const = default;
};

// Empty or zero when the XML carries no protocol; the key is then known only from infNFe/Id.
struct TProcNFe {
    TTipoAmbiente tpAmb = enumFirstEntry<TTipoAmbiente>();
    std::string verAplic;
    std::string chNFe;
    TDateTime dhRecbto = 0; // offset dropped
    std::string nProt;      // when set, the writer wraps the document in nfeProc
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    int cMsg = 0;
    std::string xMsg;
    std::string versao;
    bool operator==(const TProcNFe&) const = default;
};

} // namespace gondar::nfe
