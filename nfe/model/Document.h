#pragma once
// TNFe: one NF-e document of layout 4.00 with its authorisation protocol. Every group is created with the document,
// so a group absent from the XML is a group of empty, zero or default fields.
#include "nfe/model/Complements.h"
#include "nfe/model/Det.h"
#include "nfe/model/Ide.h"
#include "nfe/model/InfAdic.h"
#include "nfe/model/Parties.h"
#include "nfe/model/Payment.h"
#include "nfe/model/Protocol.h"
#include "nfe/model/Total.h"
#include "nfe/model/Transp.h"

namespace gondar::nfe {

// The attributes of infNFe.
struct TInfNFe {
    std::string Id;       // "NFe" followed by the 44-digit access key
    double versao = 4.00; // layout version
    bool operator==(const TInfNFe&) const = default;
};

struct TNFe {
    TInfNFe infNFe;
    TIde ide;
    TEmit emit;
    TAvulsa avulsa;
    TDest dest;
    TRetirada retirada;
    TEntrega entrega;
    TDetCollection det;
    TTotal total;
    TTransp transp;
    TCobr cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic infAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TSignature Signature;
    TProcNFe procNFe;
    TautXMLCollection autXML;
    TinfNFeSupl infNFeSupl;
    TinfRespTec infRespTec;
    bool operator==(const TNFe&) const = default;
};

} // namespace gondar::nfe
