// The head of the document: identification, referenced documents and the parties.
#include "nfe/reader/NFeR.h"

#include "nfe/reader/fast/TextScan.h"

namespace gondar::nfe {
namespace {

constexpr int kCodigoPaisBrasil = 1058;

// enderEmit and enderDest default to Brazil when the country is left out.
void aplicarPaisPadrao(TEndereco& endereco) {
    // Each default has its own test: an address that names its country but has no code keeps that
    // name and gets only 1058, while one with neither gets 1058 and "BRASIL".
    if (endereco.cPais == 0) endereco.cPais = kCodigoPaisBrasil;
    if (endereco.xPais.empty()) endereco.xPais = "BRASIL";
}

} // namespace

// Reads from whatever group is current, so the caller must first have selected the address with
// existe. The country defaults come last because they test the values just stored in cPais and
// xPais.
void TNFeR::lerEndereco(TEndereco& ender) {
    ender.xLgr = texto("xLgr");
    ender.nro = texto("nro");
    ender.xCpl = texto("xCpl");
    ender.xBairro = texto("xBairro");
    ender.cMun = inteiro("cMun");
    ender.xMun = texto("xMun");
    ender.UF = texto("UF");
    ender.CEP = inteiro("CEP");
    ender.cPais = inteiro("cPais");
    ender.xPais = texto("xPais");
    ender.fone = texto("fone");
    aplicarPaisPadrao(ender);
}

void TNFeR::lerIde() {
    if (!existe(1, "ide")) return;
    auto& ide = nfe_.ide;
    ide.cUF = inteiro("cUF");
    ide.cNF = inteiro("cNF");
    if (ide.cNF == 0) ide.cNF = -2; // a zero code is kept as zero when the key is composed, not drawn again
    ide.natOp = texto("natOp");
    ide.indPag = codigo<TIndicadorPagamento>("indPag");
    ide.mod = inteiro("mod");
    ide.serie = inteiro("serie");
    ide.nNF = inteiro("nNF");
    // A 2.00 document takes this branch: dates alone in dEmi and dSaiEnt, with the exit hour in a
    // field of its own. From 3.00 on, one field carries date and time together. Below 3.00 the
    // later tests also leave idDest, indFinal and indPres unassigned.
    if (layoutAnterior(3.00)) {
        ide.dhEmi = data("dEmi");
        ide.dhSaiEnt = data("dSaiEnt");
        ide.hSaiEnt = Leitor.rCampoHora(TagName("hSaiEnt"));
    } else {
        ide.dhEmi = dataHora("dhEmi");
        ide.dhSaiEnt = dataHora("dhSaiEnt");
    }
    ide.tpNF = codigo<TTipoNFe>("tpNF");
    if (!layoutAnterior(3.00)) ide.idDest = codigo<TDestinoOperacao>("idDest");
    ide.cMunFG = inteiro("cMunFG");
    ide.cMunFGIBS = inteiro("cMunFGIBS");
    ide.dPrevEntrega = data("dPrevEntrega");
    ide.tpImp = codigo<TTipoImpressao>("tpImp");
    ide.tpEmis = codigo<TTipoEmissao>("tpEmis");
    ide.cDV = inteiro("cDV");
    ide.tpAmb = codigo<TTipoAmbiente>("tpAmb");
    ide.finNFe = codigo<TFinalidadeNFe>("finNFe");
    ide.tpNFDebito = texto("tpNFDebito");
    ide.tpNFCredito = texto("tpNFCredito");
    if (!layoutAnterior(3.00)) {
        ide.indFinal = codigo<TConsumidorFinal>("indFinal");
        ide.indPres = codigo<TPresencaComprador>("indPres");
    }
    // A 3.10 document passes the tests for 3.00 above but not this one, so its indIntermed is left
    // as it was.
    if (!layoutAnterior(4.00)) ide.indIntermed = codigo<TindIntermed>("indIntermed");
    ide.procEmi = codigo<TProcessoEmissao>("procEmi");
    ide.verProc = texto("verProc");
    ide.dhCont = dataHora("dhCont");
    ide.xJust = texto("xJust");
}

void TNFeR::lerNFref() {
    // ide is selected again so that the result does not depend on which group an earlier read left
    // current. Each NFref is then looked for one level below it.
    if (!existe(1, "ide")) return;
    lerLista(nfe_.ide.NFref, 2, "NFref", [this](TNFrefCollectionItem& ref) {
        ref.refNFe = bruto("refNFe");
        ref.refCTe = bruto("refCTe");
        // This only tests that refNF is there; the fields are still looked up in the NFref as a
        // whole. Since cUF, AAMM, CNPJ, mod, serie and nNF also occur under refNFP, reading them
        // without the test would fill refNF from a refNFP.
        if (!Leitor.rCampoBruto(TagName("refNF")).empty()) {
            ref.refNF.cUF = inteiro("cUF");
            ref.refNF.AAMM = bruto("AAMM");
            ref.refNF.CNPJ = bruto("CNPJ");
            ref.refNF.mod = inteiro("mod");
            ref.refNF.serie = inteiro("serie");
            ref.refNF.nNF = inteiro("nNF");
        }
        if (!Leitor.rCampoBruto(TagName("refNFP")).empty()) {
            ref.refNFP.cUF = inteiro("cUF");
            ref.refNFP.AAMM = bruto("AAMM");
            ref.refNFP.CNPJCPF = bruto("CNPJ");
            // The reference may name its issuer by CNPJ or by CPF. Trimming first makes a CNPJ of
            // nothing but blanks count as absent too.
            if (scan::trim(ref.refNFP.CNPJCPF).empty()) ref.refNFP.CNPJCPF = bruto("CPF");
            ref.refNFP.IE = bruto("IE");
            ref.refNFP.mod = texto("mod");
            ref.refNFP.serie = inteiro("serie");
            ref.refNFP.nNF = inteiro("nNF");
        }
        ref.refECF.mod = codigo<TECFModRef>("mod");
        ref.refECF.nECF = texto("nECF");
        ref.refECF.nCOO = texto("nCOO");
    });
}

void TNFeR::lerEmit() {
    if (!existe(1, "emit")) return;
    auto& emit = nfe_.emit;
    emit.CNPJCPF = cnpjCpf();
    emit.xNome = texto("xNome");
    emit.xFant = texto("xFant");
    emit.IE = texto("IE");
    emit.IEST = texto("IEST");
    emit.IM = texto("IM");
    emit.CNAE = texto("CNAE");
    emit.CRT = codigo<TCRT>("CRT");
    // The address comes last because a successful existe makes enderEmit the current group, and
    // emit's own fields could not be read after that. Without the group no country default is
    // applied either.
    if (!existe(2, "enderEmit")) return;
    lerEndereco(emit.enderEmit);
}

void TNFeR::lerAvulsa() {
    if (!existe(1, "avulsa")) return;
    auto& avulsa = nfe_.avulsa;
    avulsa.CNPJ = texto("CNPJ");
    avulsa.xOrgao = texto("xOrgao");
    avulsa.matr = texto("matr");
    avulsa.xAgente = texto("xAgente");
    avulsa.fone = texto("fone");
    avulsa.UF = texto("UF");
    avulsa.nDAR = texto("nDAR");
    avulsa.dEmi = data("dEmi");
    avulsa.vDAR = valor("vDAR");
    avulsa.repEmi = texto("repEmi");
    avulsa.dPag = data("dPag");
}

void TNFeR::lerDest() {
    auto& dest = nfe_.dest;
    if (!existe(1, "dest")) {
        // A missing dest still gets a definite value here, non-contributor, while its other fields
        // stay as they were. A dest that is present in a layout below 3.00 gets no indIEDest from
        // this method.
        dest.indIEDest = TindIEDest::inNaoContribuinte;
        return;
    }
    dest.CNPJCPF = cnpjCpf();
    if (!layoutAnterior(3.00)) dest.idEstrangeiro = texto("idEstrangeiro");
    dest.xNome = texto("xNome");
    if (!layoutAnterior(3.00)) dest.indIEDest = codigo<TindIEDest>("indIEDest");
    dest.IE = texto("IE");
    dest.ISUF = texto("ISUF");
    if (!layoutAnterior(3.00)) dest.IM = texto("IM");
    dest.email = texto("email");
    if (!existe(2, "enderDest")) return;
    lerEndereco(dest.enderDest);
}

// retirada and entrega, whose group Leitor.Grupo already holds.
void TNFeR::lerLocal(TLocal& local) {
    // The address fields lie directly in this group, with no inner address group to select. Unlike
    // lerEndereco, this applies no Brazil default, so cPais and xPais are stored just as read.
    local.CNPJCPF = cnpjCpf();
    local.xNome = texto("xNome");
    local.xLgr = texto("xLgr");
    local.nro = texto("nro");
    local.xCpl = texto("xCpl");
    local.xBairro = texto("xBairro");
    local.cMun = inteiro("cMun");
    local.xMun = texto("xMun");
    local.UF = texto("UF");
    local.CEP = inteiro("CEP");
    local.cPais = inteiro("cPais");
    local.xPais = texto("xPais");
    local.fone = texto("fone");
    local.email = texto("email");
    local.IE = texto("IE");
}

void TNFeR::lerAutXML() {
    lerLista(nfe_.autXML, 1, "autXML", [this](TautXMLCollectionItem& aut) { aut.CNPJCPF = cnpjCpf(); });
}

} // namespace gondar::nfe
