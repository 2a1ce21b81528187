// The det items and their products. Items are read one at a time from the item region (its cleaned copy where it
// has line breaks), so each search runs over one item's text, never over the whole document.
#include "nfe/reader/NFeR.h"

#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/FieldConversion.h"
#include "nfe/reader/ReaderErrors.h"
#include "nfe/reader/fast/TextScan.h"

#include <charconv>
#include <string>
#include <vector>

namespace gondar::nfe {
namespace {

constexpr std::string_view kFimItem = "</det>";

// The layout allows 990 items; a document with more is refused rather than read without bound.
constexpr int kMaximoDeItens = 990;

constexpr bool espacoEmBranco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next start tag of an item from `de` on: "<det" followed by white space, whatever the white space is.
std::size_t inicioDeItem(const TLeitor& leitor, std::string_view texto, std::size_t de) {
    for (std::size_t p = leitor.Buscar(texto, "<det", de); p != scan::npos; p = leitor.Buscar(texto, "<det", p + 4))
        if (p + 4 < texto.size() && espacoEmBranco(texto[p + 4])) return p;
    return scan::npos;
}

// The item region: from the first item start tag up to (not including) the first "<total", without the CR LF pairs
// of its texts (a pair inside a tag stays, as the white space that keeps the tag's name and attributes apart); empty
// without either marker. A view into the document when no pair goes, else a cleaned copy that also remembers where
// the pairs were: an item with none inside is the same text in the document, and is read there, where the
// document's tag index serves it.
class RegiaoDosItens {
public:
    RegiaoDosItens(const TLeitor& leitor, std::string_view documento) : documento_(documento) {
        const std::size_t inicio = inicioDeItem(leitor, documento, 0);
        const std::size_t fim = leitor.Buscar(documento, "<total");
        if (inicio == scan::npos || fim == scan::npos || fim <= inicio) return;
        inicioNoDocumento_ = inicio;
        const std::string_view regiao = documento.substr(inicio, fim - inicio);
        texto_ = regiao;
        if (scan::find(regiao, "\r\n") == scan::npos) return;
        copia_.reserve(regiao.size());
        // From one CR to the next, the text is copied whole; whether a CR lies inside a tag is told by the last '<'
        // or '>' before it, looked for backwards only as far as the previous CR.
        bool dentroDeTag = false;
        std::size_t copiado = 0, visto = 0;
        for (std::size_t cr = regiao.find('\r'); cr != scan::npos; cr = regiao.find('\r', cr + 1)) {
            for (std::size_t i = cr; i > visto; --i)
                if (regiao[i - 1] == '<' || regiao[i - 1] == '>') {
                    dentroDeTag = regiao[i - 1] == '<';
                    break;
                }
            visto = cr;
            if (dentroDeTag || cr + 1 == regiao.size() || regiao[cr + 1] != '\n') continue;
            copia_.append(regiao.substr(copiado, cr - copiado));
            cortes_.push_back(copia_.size());
            copiado = cr + 2;
            ++cr;
        }
        copia_.append(regiao.substr(copiado));
        if (cortes_.empty()) {
            copia_.clear();
            return;
        }
        texto_ = copia_;
    }

    std::string_view texto() const { return texto_; }
    bool copiada() const { return !cortes_.empty(); }
    const std::string& copia() const { return copia_; }

    // The part [inicio, fim) of the copy as a view into the document, when no pair was taken out inside it; empty
    // otherwise. Parts are asked for in order.
    std::string_view noDocumento(std::size_t inicio, std::size_t fim) {
        while (proximoCorte_ < cortes_.size() && cortes_[proximoCorte_] <= inicio)
            ++proximoCorte_;
        if (proximoCorte_ < cortes_.size() && cortes_[proximoCorte_] < fim) return {};
        return documento_.substr(inicioNoDocumento_ + inicio + 2 * proximoCorte_, fim - inicio);
    }

private:
    std::string_view documento_;
    std::size_t inicioNoDocumento_ = 0;
    std::string_view texto_;
    std::string copia_;
    std::vector<std::size_t> cortes_; // positions in the copy where a pair was taken out
    std::size_t proximoCorte_ = 0;
};

// The value of the nItem attribute of an item's start tag, as written: white space may surround the "=", and
// either quote encloses the value. Empty when the start tag has no such attribute.
std::string_view textoDoNumero(std::string_view item) {
    const std::string_view tag = item.substr(0, item.find('>'));
    for (std::size_t nome = tag.find("nItem"); nome != scan::npos; nome = tag.find("nItem", nome + 5)) {
        if (!espacoEmBranco(tag[nome - 1])) continue; // the start tag opens with "<det", so nome > 0
        std::size_t i = nome + 5;
        while (i < tag.size() && espacoEmBranco(tag[i]))
            ++i;
        if (i == tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && espacoEmBranco(tag[i]))
            ++i;
        if (i == tag.size() || (tag[i] != '"' && tag[i] != '\'')) return {};
        const std::size_t fecha = tag.find(tag[i], i + 1);
        return fecha == scan::npos ? std::string_view{} : tag.substr(i + 1, fecha - i - 1);
    }
    return {};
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
    RegiaoDosItens regiao(Leitor, documento);
    const std::string_view texto = regiao.texto();
    bool copiaIndexada = false;
    nfe_.det.Clear();
    // Each item runs from the next item start tag through the first "</det>" after the previous item; the region
    // itself is left untouched, which gives the same items as cutting each one out of it.
    std::size_t cursor = 0;
    for (;;) {
        const std::size_t inicio = inicioDeItem(Leitor, texto, cursor);
        const std::size_t fim = Leitor.Buscar(texto, kFimItem, cursor);
        if (inicio == scan::npos || fim == scan::npos || fim < inicio) break;
        if (nfe_.det.Count() == kMaximoDeItens) throw ReaderLimitError("NF-e com mais de 990 itens");
        cursor = fim + kFimItem.size();
        std::string_view item = texto.substr(inicio, cursor - inicio);
        if (regiao.copiada() && Leitor.BuscaIndexada) { // plain scans keep to the copy, the reference for this
            const std::string_view noDocumento = regiao.noDocumento(inicio, cursor);
            if (!noDocumento.empty()) {
                item = noDocumento;
            } else if (!copiaIndexada) { // one index for all the items that have to be read from the copy
                Leitor.Indexar(regiao.copia());
                copiaIndexada = true;
            }
        }
        lerItem(item);
    }
    Leitor.Arquivo = documento;
    Leitor.Nivel = {}; // the slots may point into the copy, which goes away now
    Leitor.EsquecerTexto(regiao.copia());
}

void TNFeR::lerItem(std::string_view textoItem) {
    Leitor.Arquivo = textoItem;
    Leitor.Nivel = {};
    Leitor.Nivel[0] = textoItem;
    const std::string_view atributo = textoDoNumero(textoItem);
    const std::string escrito = atributo.find('&') == scan::npos ? std::string(atributo) : documentFieldText(atributo);
    const int nItem = parseWholeInteger(escrito);

    auto& det = nfe_.det.New();
    det.prod.nItem = nItem;
    // An item whose number is not written as its plain decimal (nItem="01") stays without data.
    if (escrito != std::to_string(nItem)) return;
    Leitor.Grupo = scan::trimRight(textoItem);
    Leitor.Nivel[1] = Leitor.Grupo;
    det.infAdProd = texto("infAdProd");
    if (existe(2, "prod")) lerProd(det.prod);
    if (existe(2, "imposto")) lerImposto(det);
    if (existe(2, "impostoDevol")) lerImpostoDevol(det);
    lerReformaItem(det);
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
        prod.tpCredPresIBSZFM = texto("tpCredPresIBSZFM");
        prod.indBemMovelUsado = texto("indBemMovelUsado");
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
