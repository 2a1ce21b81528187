#pragma once
// The parties of the invoice: issuer (emit), recipient (dest), tax-office issue (avulsa), pick-up and delivery
// places (retirada, entrega) and those authorised to download the XML (autXML).
#include "nfe/model/Types.h"

namespace gondar::nfe {

// The issuer's (enderEmit) and the recipient's (enderDest) address: the same fields, one type.
struct TEndereco {
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    int cMun = 0;
    std::string xMun;
    std::string UF;
    int CEP = 0; // leading zeros are not kept
    int cPais = 1058;
    std::string xPais = "BRASIL";
    std::string fone;
    bool operator==(const TEndereco&) const = default;
};
using TenderEmit = TEndereco;
using TenderDest = TEndereco;

// The issuer's address starts as "SEM NUMERO", the recipient's with no number.
inline TEndereco enderecoSemNumero() {
    TEndereco endereco;
    endereco.nro = "SEM NUMERO";
    return endereco;
}

struct TEmit {
    std::string CNPJCPF; // the CNPJ or the CPF, whichever the XML has
    std::string xNome;
    std::string xFant;
    TenderEmit enderEmit = enderecoSemNumero();
    std::string IE;
    std::string IEST;
    std::string IM;
    std::string CNAE;
    TCRT CRT = TCRT::crtRegimeNormal;
    bool operator==(const TEmit&) const = default;
};

struct TAvulsa {
    std::string CNPJ;
    std::string xOrgao;
    std::string matr;
    std::string xAgente;
    std::string fone;
    std::string UF;
    std::string nDAR;
    TDateTime dEmi = 0;
    Currency vDAR;
    std::string repEmi;
    TDateTime dPag = 0;
    bool operator==(const TAvulsa&) const = default;
};

struct TDest {
    std::string CNPJCPF;
    std::string idEstrangeiro;
    std::string xNome;
    TenderDest enderDest;
    TindIEDest indIEDest = enumFirstEntry<TindIEDest>();
    std::string IE;
    std::string ISUF;
    std::string IM;
    std::string email;
    bool operator==(const TDest&) const = default;
};

// The fields shared by retirada and entrega.
struct TLocal {
    std::string CNPJCPF;
    std::string xNome;
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    int cMun = 0;
    std::string xMun;
    std::string UF;
    int CEP = 0;
    int cPais = 0;
    std::string xPais;
    std::string fone;
    std::string email;
    std::string IE;
    bool operator==(const TLocal&) const = default;
};

struct TRetirada : TLocal {
    bool operator==(const TRetirada&) const = default;
};

struct TEntrega : TLocal {
    bool operator==(const TEntrega&) const = default;
};

struct TautXMLCollectionItem {
    std::string CNPJCPF;
    bool operator==(const TautXMLCollectionItem&) const = default;
};
using TautXMLCollection = Collection<TautXMLCollectionItem>;

} // namespace gondar::nfe
