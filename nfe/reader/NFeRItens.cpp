// The det items and their products. Items are read one at a time from a cleaned copy of the item region, so each
// search runs over one item's text, never over the whole document.
#include "nfe/reader/NFeR.h"

#include "nfe/reader/FieldConversion.h"
#include "nfe/reader/TextScan.h"

#include <charconv>
#include <string>

namespace gondar::nfe {
namespace {

constexpr std::string_view kInicioItem = "<det nItem=";
constexpr std::string_view kFimItem = "</det>";

// From the first "<det nItem=" up to the first "<total", without its CR LF pairs: a view into the document when it
// has none (the document's tag index then serves the items too), else a view of the cleaned copy left in `copia`.
// Empty without either marker.
std::string_view regiaoDosItens(std::string_view documento, std::string& copia) {
    const std::size_t inicio = scan::find(documento, kInicioItem);
    const std::size_t fim = scan::find(documento, "<total");
    if (inicio == scan::npos || fim == scan::npos || fim <= inicio) return {};
    const std::string_view regiao = documento.substr(inicio, fim - inicio);
    std::size_t par = scan::find(regiao, "\r\n");
    if (par == scan::npos) return regiao;
    copia.reserve(regiao.size());
    std::size_t copiado = 0;
    for (; par != scan::npos; par = scan::find(regiao, "\r\n", copiado)) {
        copia.append(regiao.substr(copiado, par - copiado));
        copiado = par + 2;
    }
    copia.append(regiao.substr(copiado));
    return copia;
}

// The number between the quotes after "nItem=", as written.
std::string_view textoDoNumero(std::string_view item, char aspas) {
    const std::size_t atributo = item.find("nItem=");
    const std::size_t abre = item.find(aspas, atributo + 6);
    if (abre == scan::npos) return {};
    const std::size_t fecha = item.find(aspas, abre + 1);
    if (fecha == scan::npos) return {};
    return item.substr(abre + 1, fecha - abre - 1);
}

// "1" for 1, "0" for 0: the plain text of a decimal, which is what the code table of indTot is searched with.
std::string textoSimples(double valor) {
    char buffer[32];
    const auto [fim, erro] = std::to_chars(buffer, buffer + sizeof buffer, valor);
    return erro == std::errc() ? std::string(buffer, fim) : std::string();
}

} // namespace

void TNFeR::lerItens() {
    const std::string_view documento = Leitor.Arquivo;
    std::string copia;
    const std::string_view regiao = regiaoDosItens(documento, copia);
    if (!copia.empty()) Leitor.Indexar(copia); // one index for all the items of the copy
    nfe_.det.Clear();
    // Each item runs from the next "<det nItem=" through the first "</det>" after the previous item; the region
    // itself is left untouched, which gives the same items as cutting each one out of it.
    std::size_t cursor = 0;
    for (;;) {
        const std::size_t inicio = Leitor.Buscar(regiao, kInicioItem, cursor);
        const std::size_t fim = Leitor.Buscar(regiao, kFimItem, cursor);
        if (inicio == scan::npos || fim == scan::npos || fim < inicio) break;
        lerItem(regiao.substr(inicio, fim + kFimItem.size() - inicio));
        cursor = fim + kFimItem.size();
    }
    Leitor.Arquivo = documento;
    Leitor.Nivel = {}; // the slots may point into the copy, which goes away now
    Leitor.EsquecerTexto(copia);
}

void TNFeR::lerItem(std::string_view textoItem) {
    Leitor.Arquivo = textoItem;
    const int nItem = parseWholeInteger(textoDoNumero(textoItem, aspas_));
    std::string inicioDoGrupo = "det nItem=";
    inicioDoGrupo += aspas_;
    inicioDoGrupo += std::to_string(nItem);
    inicioDoGrupo += aspas_;
    const bool encontrado = !Leitor.rExtrai(1, inicioDoGrupo, "det").empty();

    auto& det = nfe_.det.New();
    det.prod.nItem = nItem;
    // An item whose start tag is not written as rebuilt (nItem="01") stays without data.
    if (!encontrado) return;
    det.infAdProd = texto("infAdProd");
    if (existe(2, "prod")) lerProd(det.prod);
    if (existe(2, "imposto")) lerImposto(det);
    if (existe(2, "impostoDevol")) lerImpostoDevol(det);
}

void TNFeR::lerProd(TProd& prod) {
    prod.cProd = texto("cProd");
    prod.cEAN = texto("cEAN");
    prod.cBarra = texto("cBarra");
    prod.xProd = texto("xProd");
    prod.NCM = texto("NCM");
    prod.CEST = texto("CEST");
    if (!layoutAnterior(4.00)) {
        prod.indEscala = codigo<TIndEscala>("indEscala");
        prod.CNPJFab = texto("CNPJFab");
        prod.cBenef = texto("cBenef");
    }
    prod.EXTIPI = texto("EXTIPI");
    prod.CFOP = bruto("CFOP");
    prod.uCom = texto("uCom");
    prod.qCom = valor("qCom");
    prod.vUnCom = decimal("vUnCom");
    prod.vProd = valor("vProd");
    prod.cEANTrib = texto("cEANTrib");
    prod.cBarraTrib = texto("cBarraTrib");
    prod.uTrib = texto("uTrib");
    prod.qTrib = valor("qTrib");
    prod.vUnTrib = decimal("vUnTrib");
    prod.vFrete = valor("vFrete");
    prod.vSeg = valor("vSeg");
    prod.vDesc = valor("vDesc");
    prod.vOutro = valor("vOutro");
    prod.indTot = enumFromCode<TIndicadorTotal>(textoSimples(decimal("indTot")));
    prod.xPed = texto("xPed");
    prod.nItemPed = texto("nItemPed");
    prod.nFCI = texto("nFCI");
    prod.nRECOPI = texto("nRECOPI");

    lerLista(prod.NVE, 3, "NVE", [this](TNVECollectionItem& nve) { nve.NVE = texto("NVE"); });
    lerDI(prod);
    lerDetExport(prod);
    lerRastroMedArma(prod);
    if (existe(3, "veicProd")) lerVeicProd(prod.veicProd);
    if (existe(3, "comb")) lerComb(prod.comb);
}

void TNFeR::lerDI(TProd& prod) {
    lerLista(prod.DI, 3, "DI", [this](TDICollectionItem& di) {
        di.nDI = texto("nDI");
        di.dDI = data("dDI");
        di.xLocDesemb = texto("xLocDesemb");
        di.UFDesemb = texto("UFDesemb");
        di.dDesemb = data("dDesemb");
        di.tpViaTransp = codigo<TTipoViaTransp>("tpViaTransp");
        di.vAFRMM = valor("vAFRMM");
        di.tpIntermedio = codigo<TTipoIntermedio>("tpIntermedio");
        di.CNPJ = texto("CNPJ");
        di.UFTerceiro = texto("UFTerceiro");
        di.cExportador = texto("cExportador");
        lerLista(di.adi, 4, "adi", [this](TadiCollectionItem& adi) {
            adi.nAdicao = inteiro("nAdicao");
            adi.nSeqAdic = inteiro("nSeqAdic");
            adi.cFabricante = texto("cFabricante");
            adi.vDescDI = valor("vDescDI");
            adi.nDraw = texto("nDraw");
        });
    });
}

void TNFeR::lerDetExport(TProd& prod) {
    lerLista(prod.detExport, 3, "detExport", [this](TdetExportCollectionItem& exportacao) {
        exportacao.nDraw = texto("nDraw");
        if (!existe(4, "exportInd")) return;
        exportacao.nRE = texto("nRE");
        exportacao.chNFe = texto("chNFe");
        exportacao.qExport = valor("qExport");
    });
}

void TNFeR::lerRastroMedArma(TProd& prod) {
    lerLista(prod.rastro, 3, "rastro", [this](TrastroCollectionItem& rastro) {
        rastro.nLote = texto("nLote");
        rastro.qLote = valor("qLote");
        rastro.dFab = data("dFab");
        rastro.dVal = data("dVal");
        rastro.cAgreg = texto("cAgreg");
    });
    lerLista(prod.med, 3, "med", [this](TmedCollectionItem& med) {
        med.cProdANVISA = texto("cProdANVISA");
        med.xMotivoIsencao = texto("xMotivoIsencao");
        med.nLote = texto("nLote");
        med.qLote = valor("qLote");
        med.dFab = data("dFab");
        med.dVal = data("dVal");
        med.vPMC = valor("vPMC");
    });
    lerLista(prod.arma, 3, "arma", [this](TarmaCollectionItem& arma) {
        arma.tpArma = codigo<TTipoArma>("tpArma");
        arma.nSerie = texto("nSerie");
        arma.nCano = texto("nCano");
        arma.descr = texto("descr");
    });
}

void TNFeR::lerVeicProd(TveicProd& veic) {
    veic.tpOp = codigo<TTipoOperacao>("tpOp");
    veic.chassi = texto("chassi");
    veic.cCor = texto("cCor");
    veic.xCor = texto("xCor");
    veic.pot = texto("pot");
    veic.cilin = texto("cilin");
    veic.pesoL = texto("pesoL");
    veic.pesoB = texto("pesoB");
    veic.nSerie = texto("nSerie");
    veic.tpComb = texto("tpComb");
    veic.nMotor = texto("nMotor");
    veic.CMT = texto("CMT");
    veic.dist = texto("dist");
    veic.anoMod = inteiro("anoMod");
    veic.anoFab = inteiro("anoFab");
    veic.tpPint = texto("tpPint");
    veic.tpVeic = inteiro("tpVeic");
    veic.espVeic = inteiro("espVeic");
    veic.VIN = texto("VIN");
    veic.condVeic = codigo<TCondicaoVeiculo>("condVeic");
    veic.cMod = texto("cMod");
    veic.cCorDENATRAN = texto("cCorDENATRAN");
    veic.lota = inteiro("lota");
    veic.tpRest = inteiro("tpRest");
}

void TNFeR::lerComb(Tcomb& comb) {
    comb.cProdANP = inteiro("cProdANP");
    comb.descANP = texto("descANP");
    comb.pMixGN = valor("pMixGN");
    comb.pGLP = valor("pGLP");
    comb.pGNn = valor("pGNn");
    comb.pGNi = valor("pGNi");
    comb.vPart = valor("vPart");
    comb.CODIF = bruto("CODIF");
    comb.qTemp = valor("qTemp");
    comb.UFCons = texto("UFCons");
    if (existe(4, "CIDE")) {
        comb.CIDE.qBCProd = valor("qBCProd");
        comb.CIDE.vAliqProd = valor("vAliqProd");
        comb.CIDE.vCIDE = valor("vCIDE");
    }
    if (existe(4, "encerrante")) {
        comb.encerrante.nBico = inteiro("nBico");
        comb.encerrante.nBomba = inteiro("nBomba");
        comb.encerrante.nTanque = inteiro("nTanque");
        comb.encerrante.vEncIni = valor("vEncIni");
        comb.encerrante.vEncFin = valor("vEncFin");
    }
    if (existe(4, "ICMSComb")) {
        comb.ICMSComb.vBCICMS = valor("vBCICMS");
        comb.ICMSComb.vICMS = valor("vICMS");
        comb.ICMSComb.vBCICMSST = valor("vBCICMSST");
        comb.ICMSComb.vICMSST = valor("vICMSST");
    }
    if (existe(4, "ICMSInter")) {
        comb.ICMSInter.vBCICMSSTDest = valor("vBCICMSSTDest");
        comb.ICMSInter.vICMSSTDest = valor("vICMSSTDest");
    }
    if (existe(4, "ICMSCons")) {
        comb.ICMSCons.vBCICMSSTCons = valor("vBCICMSSTCons");
        comb.ICMSCons.vICMSSTCons = valor("vICMSSTCons");
        comb.ICMSCons.UFcons = texto("UFcons");
    }
}

} // namespace gondar::nfe
