/*
 * Plain structs for the transport group, with no logic beyond defaulted equality. TTransp holds
 * its parts by value and none is optional, so a carrier or vehicle that was never filled in shows
 * only as fields left at their defaults. Collections nest two deep, since each entry of vol
 * carries its own lacres.
 */
#pragma once
// transp: carrier, vehicles and volumes.
#include "nfe/model/Types.h"

namespace gondar::nfe {

struct TTransporta {
    std::string CNPJCPF;
    std::string xNome;
    std::string IE;
    std::string xEnder;
    std::string xMun;
    std::string UF;
    bool operator==(const TTransporta&) const = default;
};

struct TretTransp {
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    std::string CFOP;
    int cMunFG = 0;
    bool operator==(const TretTransp&) const = default;
};

struct TveicTransp {
    std::string placa;
    std::string UF;
    std::string RNTC;
    bool operator==(const TveicTransp&) const = default;
};

// Same fields as TveicTransp but a distinct type, so the two cannot be compared or assigned
// directly.
struct TreboqueCollectionItem {
    std::string placa;
    std::string UF;
    std::string RNTC;
    bool operator==(const TreboqueCollectionItem&) const = default;
};
using TreboqueCollection = Collection<TreboqueCollectionItem>;

struct TLacresCollectionItem {
    std::string nLacre;
    bool operator==(const TLacresCollectionItem&) const = default;
};
using TLacresCollection = Collection<TLacresCollectionItem>;

struct TVolCollectionItem {
    // Zero is also the starting value, so an unset count looks like a count of zero.
    int qVol = 0;
    std::string esp;
    std::string marca;
    std::string nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection lacres;
    bool operator==(const TVolCollectionItem&) const = default;
};
using TVolCollection = Collection<TVolCollectionItem>;

struct TTransp {
    // A default-built TTransp already names a freight mode; there is no unset state.
    TModalidadeFrete modFrete = TModalidadeFrete::mfContaEmitente;
    TTransporta transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TreboqueCollection reboque;
    TVolCollection vol;
    std::string vagao;
    std::string balsa;
    bool operator==(const TTransp&) const = default;
};

} // namespace gondar::nfe
