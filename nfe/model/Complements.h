/*
 * Plain value groups that a document holds directly, with no pointers between them. Unset texts
 * are empty and unset numbers zero, so an absent group equals a default-constructed one. The
 * defaulted comparison goes field by field and, through Collection, item by item in list order.
 */
#pragma once
// The smaller groups after infAdic: intermediary, export, purchase, sugar cane, technical contact, NFC-e QR code.
#include "nfe/model/Types.h"

namespace gondar::nfe {

struct TinfIntermed {
    std::string CNPJ;
    std::string idCadIntTran;
    bool operator==(const TinfIntermed&) const = default;
};

struct TExporta {
    std::string UFSaidaPais;
    std::string xLocExporta;
    std::string xLocDespacho;
    std::string UFEmbarq;   // layout 3
    std::string xLocEmbarq; // layout 3
    bool operator==(const TExporta&) const = default;
};

struct TCompra {
    std::string xNEmp;
    std::string xPed;
    std::string xCont;
    bool operator==(const TCompra&) const = default;
};

struct TForDiaCollectionItem {
    int dia = 0; // an attribute in the XML
    Currency qtde;
    bool operator==(const TForDiaCollectionItem&) const = default;
};
using TForDiaCollection = Collection<TForDiaCollectionItem>;

struct TDeducCollectionItem {
    std::string xDed;
    Currency vDed;
    bool operator==(const TDeducCollectionItem&) const = default;
};
using TDeducCollection = Collection<TDeducCollectionItem>;

// The totals are stored as given: nothing here derives vTotDed from deduc or vLiqFor from the
// other amounts, so code that changes a list must set them too. The double quantities compare
// exactly, without a tolerance.
struct TCana {
    std::string safra;
    std::string ref;
    TForDiaCollection forDia;
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;
    bool operator==(const TCana&) const = default;
};

struct TinfRespTec {
    std::string CNPJ;
    std::string xContato;
    std::string email;
    std::string fone;
    int idCSRT = 0;
    std::string hashCSRT;
    bool operator==(const TinfRespTec&) const = default;
};

// NFC-e only.
struct TinfNFeSupl {
    std::string qrCode;
    std::string urlChave;
    bool operator==(const TinfNFeSupl&) const = default;
};

} // namespace gondar::nfe
