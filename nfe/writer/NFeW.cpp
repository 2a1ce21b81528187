// The document frame and its head: identification, referenced documents and the parties.
#include "nfe/writer/NFeW.h"

#include "nfe/key/AccessKey.h"

#include <cstdio>

namespace gondar::nfe {

using enum TpcnTipoCampo;

// Builds the XML of one NFe record and writes its head: identification, references, the parties
// and the places of pickup and delivery. GerarXml clears the element writer, sets Usar_tcDe4,
// Versao and ChaveNFe, then calls one gerar method per group; each appends to the same Gerador
// text, so the order of the calls is the order of the elements. Values pass through campo, which
// adds the size limits and the description that Gerador uses for alerts. Alerts pile up in Gerador
// without stopping the run and decide only the final result. Groups are opened and closed by
// separate wGrupo calls, which must stay paired on each path.
void TNFeW::campo(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int minimo, int maximo,
                  int ocorrencias, const ValorCampo& valor, std::string_view descricao) {
    Gerador.wCampo(tipo, id, tag, minimo, maximo, ocorrencias, valor, descricao);
}

// The offset is the host's at the time of writing, not one stored with the value, so the value
// must already be in the host's local time. The 19 characters of date and time plus 6 of offset
// make the 25 that the callers give as the exact size.
std::string TNFeW::dataHoraComFuso(TDateTime valor) const {
    return FormatarDataHora(valor) + SufixoFusoHorario();
}

std::string TNFeW::versaoTexto() const {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", NFe.infNFe.versao);
    return texto;
}

bool TNFeW::GerarXml() {
    // Gerador outlives a call, so what an earlier run left is dropped first. Leftover alerts would
    // turn the result false for a document that raised none.
    Gerador.ArquivoFormatoXML.clear();
    // A starting size only, to save reallocations: 10 items reserve 4096 + 15360 = 19456 bytes,
    // and a longer text still grows past it.
    Gerador.ArquivoFormatoXML.reserve(4096 + 1536 * static_cast<std::size_t>(NFe.det.Count()));
    Gerador.TagNivel.clear();
    Gerador.LimparAlertas();
    // Settles the decimals taxa() gives to rates, so it must come before the items are written.
    // layoutAnterior leaves a tolerance of 0.0001: version 3.10 is not below 3.0999 and gets four
    // decimals, version 2.00 is below it and gets two.
    Usar_tcDe4 = !layoutAnterior(3.10);
    Versao = versaoTexto();

    // Comes before the first group because the Id attribute, cNF and cDV are read from the same
    // record that is handed over here. Moved further down, it would leave them written as they
    // stood before the call.
    ChaveNFe = GerarChave(NFe, random_);
    // One flag governs both the opening and the closing of nfeProc, so the two cannot disagree.
    // Without a protocol number the document starts at NFe.
    const bool comProtocolo = !NFe.procNFe.nProt.empty();
    const std::string ns = "xmlns=\"" + std::string(kNamespaceNFe) + "\"";
    if (comProtocolo) Gerador.wGrupo("nfeProc versao=\"" + Versao + "\" " + ns);
    Gerador.wGrupo("NFe " + ns);
    // Attributes travel inside the tag text when a group is opened; the closing call names the
    // element alone.
    Gerador.wGrupo("infNFe versao=\"" + Versao + "\" Id=\"" + NFe.infNFe.Id + "\"", "A01");
    gerarIde();
    gerarEmit();
    gerarAvulsa();
    gerarDest();
    // The street decides whether the place exists. A pickup or delivery place with other data but
    // no xLgr is left out.
    if (!NFe.retirada.xLgr.empty()) gerarLocal(NFe.retirada, "retirada");
    if (!NFe.entrega.xLgr.empty()) gerarLocal(NFe.entrega, "entrega");
    gerarAutXML();
    // The items are taken by non-const reference because gerarDet asks for one; a const loop would
    // not compile.
    for (auto& det : NFe.det)
        gerarDet(det);
    gerarTotal();
    gerarTransp();
    gerarCobr();
    gerarPag();
    gerarInfIntermed();
    gerarInfAdic();
    gerarExporta();
    gerarCompra();
    gerarCana();
    gerarInfRespTec();
    Gerador.wGrupo("/infNFe");
    // The supplement and the signature belong to NFe, not to infNFe. The signature points at
    // infNFe by its Id, so that element has to be closed before either is written.
    gerarInfNFeSupl();
    gerarSignature();
    Gerador.wGrupo("/NFe");
    if (comProtocolo) {
        gerarProtNFe();
        Gerador.wGrupo("/nfeProc");
    }
    // A false result still leaves the complete XML in Gerador; the caller decides what to do with
    // the alerts.
    return Gerador.ListaDeAlertas.empty();
}

void TNFeW::gerarIde() {
    auto& ide = NFe.ide;
    Gerador.wGrupo("ide", "B01");
    campo(tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código da UF do emitente");
    campo(tcInt, "B03", "cNF", 8, 8, 1, ide.cNF, "Código numérico que compõe a chave");
    campo(tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da natureza da operação");
    // The payment indicator belongs to layouts below 4.00 only.
    if (layoutAnterior(4.00)) codigo("B05", "indPag", 1, ide.indPag);
    campo(tcInt, "B06", "mod", 2, 2, 1, ide.mod, "Modelo do documento fiscal");
    campo(tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do documento fiscal");
    campo(tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Número do documento fiscal");
    // Below 3.10 the dates go out as plain dates of 10 characters under other element names; from
    // 3.10 on they carry time and offset.
    if (layoutAnterior(3.10)) {
        campo(tcDat, "B09", "dEmi", 10, 10, 1, ide.dhEmi, "Data de emissão");
        campo(tcDat, "B10", "dSaiEnt", 10, 10, 0, ide.dhSaiEnt, "Data de saída ou entrada");
    } else {
        campo(tcStr, "B09", "dhEmi", 25, 25, 1, dataHoraComFuso(ide.dhEmi), "Data e hora de emissão");
        // Zero means that no date was given. The test must be made on the number: once formatted,
        // the text is never empty, so the optional mark alone could not keep the element out.
        if (ide.dhSaiEnt != 0)
            campo(tcStr, "B10", "dhSaiEnt", 25, 25, 0, dataHoraComFuso(ide.dhSaiEnt),
                  "Data e hora de saída ou entrada");
        campo(tcDat, "B10a", "dPrevEntrega", 10, 10, 0, ide.dPrevEntrega, "Data da previsão de entrega");
    }
    codigo("B11", "tpNF", 1, ide.tpNF);
    if (!layoutAnterior(3.10)) codigo("B11a", "idDest", 1, ide.idDest);
    campo(tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do município do fato gerador");
    campo(tcInt, "B12a", "cMunFGIBS", 7, 7, 0, ide.cMunFGIBS, "Município do fato gerador do IBS e da CBS");
    codigo("B21", "tpImp", 1, ide.tpImp);
    codigo("B22", "tpEmis", 1, ide.tpEmis);
    campo(tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Dígito verificador da chave");
    codigo("B24", "tpAmb", 1, ide.tpAmb);
    codigo("B25", "finNFe", 1, ide.finNFe);
    campo(tcStr, "B31", "tpNFDebito", 2, 2, 0, ide.tpNFDebito, "Tipo de nota de débito");
    campo(tcStr, "B32", "tpNFCredito", 2, 2, 0, ide.tpNFCredito, "Tipo de nota de crédito");
    if (!layoutAnterior(3.10)) {
        codigo("B25a", "indFinal", 1, ide.indFinal);
        codigo("B25b", "indPres", 1, ide.indPres);
    }
    // An empty code stands for a value not set. Since the element is passed as mandatory, the test
    // has to be made here.
    if (!layoutAnterior(4.00) && !enumToCode(ide.indIntermed).empty())
        codigo("B25c", "indIntermed", 1, ide.indIntermed);
    codigo("B26", "procEmi", 1, ide.procEmi);
    campo(tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão");
    // Either value opens the contingency pair, and both are then passed as mandatory.
    if (ide.dhCont != 0 || !ide.xJust.empty()) {
        campo(tcStr, "B28", "dhCont", 25, 25, 1, dataHoraComFuso(ide.dhCont), "Data e hora da entrada em contingência");
        campo(tcStr, "B29", "xJust", 15, 256, 1, ide.xJust, "Justificativa da entrada em contingência");
    }
    gerarNFref();
    gerarReformaIde();
    Gerador.wGrupo("/ide");
}

// Writes one NFref per entry, holding a single kind of reference. The first filled key wins, in
// the order refNFe, refNF, refNFP, refCTe, refECF: an entry with both refNFe and refCTe gives
// refNFe only.
void TNFeW::gerarNFref() {
    for (const auto& ref : NFe.ide.NFref) {
        Gerador.wGrupo("NFref", "BA01");
        if (!ref.refNFe.empty()) {
            campo(tcEsp, "BA02", "refNFe", 44, 44, 1, ref.refNFe, "Chave de acesso da NF-e referenciada");
        } else if (!ref.refNF.CNPJ.empty()) {
            Gerador.wGrupo("refNF", "BA03");
            campo(tcInt, "BA04", "cUF", 2, 2, 1, ref.refNF.cUF);
            campo(tcEsp, "BA05", "AAMM", 4, 4, 1, ref.refNF.AAMM);
            campo(tcEsp, "BA06", "CNPJ", 14, 14, 1, ref.refNF.CNPJ);
            campo(tcInt, "BA07", "mod", 2, 2, 1, ref.refNF.mod);
            campo(tcInt, "BA08", "serie", 1, 3, 1, ref.refNF.serie);
            campo(tcInt, "BA09", "nNF", 1, 9, 1, ref.refNF.nNF);
            Gerador.wGrupo("/refNF");
        } else if (!ref.refNFP.CNPJCPF.empty()) {
            Gerador.wGrupo("refNFP", "BA10");
            campo(tcInt, "BA11", "cUF", 2, 2, 1, ref.refNFP.cUF);
            campo(tcEsp, "BA12", "AAMM", 4, 4, 1, ref.refNFP.AAMM);
            // The first id serves a CNPJ and the second a CPF; the writer picks by the number of
            // digits, so 11 digits are written under BA14.
            Gerador.wCampoCNPJCPF("BA13", "BA14", false, true, ref.refNFP.CNPJCPF);
            campo(tcStr, "BA15", "IE", 1, 14, 1, ref.refNFP.IE);
            campo(tcStr, "BA16", "mod", 2, 2, 1, ref.refNFP.mod);
            campo(tcInt, "BA17", "serie", 1, 3, 1, ref.refNFP.serie);
            campo(tcInt, "BA18", "nNF", 1, 9, 1, ref.refNFP.nNF);
            Gerador.wGrupo("/refNFP");
        } else if (!ref.refCTe.empty()) {
            campo(tcEsp, "BA19", "refCTe", 44, 44, 1, ref.refCTe, "Chave de acesso do CT-e referenciado");
        } else if (!enumToCode(ref.refECF.mod).empty()) {
            // This kind has no number that could serve as its key, so the model code tells whether
            // it is filled.
            Gerador.wGrupo("refECF", "BA20");
            codigo("BA21", "mod", 1, ref.refECF.mod);
            campo(tcStr, "BA22", "nECF", 3, 3, 1, ref.refECF.nECF);
            campo(tcStr, "BA23", "nCOO", 6, 6, 1, ref.refECF.nCOO);
            Gerador.wGrupo("/refECF");
        }
        Gerador.wGrupo("/NFref");
    }
}

// "ISENTO" as it is, anything else reduced to its digits.
static std::string inscricaoEstadual(const std::string& ie) {
    // The match is exact. "12.345.678-9" comes out as "123456789", and a text without digits comes
    // out empty.
    if (ie == "ISENTO") return ie;
    std::string digitos;
    for (const char c : ie)
        if (c >= '0' && c <= '9') digitos += c;
    return digitos;
}

// Shared by issuer and recipient, whose addresses differ in the group name, in the letter of the
// ids and in the CEP, which is mandatory for the issuer only.
void TNFeW::gerarEndereco(const TEndereco& ender, bool destinatario) {
    const std::string_view p = destinatario ? "E" : "C";
    // Joins the letter and the number, "E" and "05" giving "E05". The temporary string lives until
    // the call it is passed to has returned, which is as long as the view of it is needed.
    const auto id = [p](std::string_view n) { return std::string(p) + std::string(n); };
    Gerador.wGrupo(destinatario ? "enderDest" : "enderEmit", id("05"));
    campo(tcStr, id("06"), "xLgr", 2, 60, 1, ender.xLgr, "Logradouro");
    campo(tcStr, id("07"), "nro", 1, 60, 1, ender.nro, "Número");
    campo(tcStr, id("08"), "xCpl", 1, 60, 0, ender.xCpl, "Complemento");
    campo(tcStr, id("09"), "xBairro", 2, 60, 1, ender.xBairro, "Bairro");
    campo(tcInt, id("10"), "cMun", 1, 7, 1, ender.cMun, "Código do município");
    campo(tcStr, id("11"), "xMun", 2, 60, 1, ender.xMun, "Nome do município");
    campo(tcStr, id("12"), "UF", 2, 2, 1, ender.UF, "Sigla da UF");
    campo(tcInt, id("13"), "CEP", 8, 8, destinatario ? 0 : 1, ender.CEP, "CEP");
    campo(tcInt, id("14"), "cPais", 4, 4, 0, ender.cPais, "Código do país");
    campo(tcStr, id("15"), "xPais", 1, 60, 0, ender.xPais, "Nome do país");
    campo(tcEsp, id("16"), "fone", 6, 14, 0, ender.fone, "Telefone");
    Gerador.wGrupo(destinatario ? "/enderDest" : "/enderEmit");
}

void TNFeW::gerarEmit() {
    const auto& emit = NFe.emit;
    Gerador.wGrupo("emit", "C01");
    Gerador.wCampoCNPJCPF("C02", "C02a", true, true, emit.CNPJCPF);
    campo(tcStr, "C03", "xNome", 2, 60, 1, emit.xNome, "Razão social do emitente");
    campo(tcStr, "C04", "xFant", 1, 60, 0, emit.xFant, "Nome fantasia");
    gerarEndereco(emit.enderEmit, false);
    campo(tcStr, "C17", "IE", 2, 14, 1, inscricaoEstadual(emit.IE), "Inscrição estadual do emitente");
    campo(tcStr, "C18", "IEST", 2, 14, 0, emit.IEST, "Inscrição estadual do substituto tributário");
    // CNAE depends on the municipal registration: without IM neither is written.
    if (!emit.IM.empty()) {
        campo(tcStr, "C19", "IM", 1, 15, 1, emit.IM, "Inscrição municipal");
        campo(tcStr, "C20", "CNAE", 7, 7, 0, emit.CNAE, "CNAE fiscal");
    }
    codigo("C21", "CRT", 1, emit.CRT);
    Gerador.wGrupo("/emit");
}

void TNFeW::gerarAvulsa() {
    const auto& avulsa = NFe.avulsa;
    if (avulsa.CNPJ.empty()) return;
    Gerador.wGrupo("avulsa", "D01");
    campo(tcEsp, "D02", "CNPJ", 14, 14, 1, avulsa.CNPJ, "CNPJ do órgão emitente");
    campo(tcStr, "D03", "xOrgao", 1, 60, 1, avulsa.xOrgao, "Órgão emitente");
    campo(tcStr, "D04", "matr", 1, 60, 1, avulsa.matr, "Matrícula do agente");
    campo(tcStr, "D05", "xAgente", 1, 60, 1, avulsa.xAgente, "Nome do agente");
    campo(tcEsp, "D06", "fone", 6, 14, 0, avulsa.fone, "Telefone");
    campo(tcStr, "D07", "UF", 2, 2, 1, avulsa.UF, "Sigla da UF");
    campo(tcStr, "D08", "nDAR", 1, 60, 0, avulsa.nDAR, "Número do DAR");
    campo(tcDat, "D09", "dEmi", 10, 10, 0, avulsa.dEmi, "Data de emissão do DAR");
    campo(tcDe2, "D10", "vDAR", 1, 15, 0, avulsa.vDAR, "Valor total do DAR");
    campo(tcStr, "D11", "repEmi", 1, 60, 1, avulsa.repEmi, "Repartição fiscal emitente");
    campo(tcDat, "D12", "dPag", 10, 10, 0, avulsa.dPag, "Data de pagamento do DAR");
    Gerador.wGrupo("/avulsa");
}

// The model sets how strict the group is: 55 makes the document, the name and the address
// mandatory, while 65 may go without a recipient.
void TNFeW::gerarDest() {
    const auto& dest = NFe.dest;
    const bool modelo55 = NFe.ide.mod == 55;
    const bool estrangeiro = !dest.idEstrangeiro.empty() || dest.enderDest.UF == "EX";
    // Returns before the group is opened, so a model 65 recipient with a name but no document is
    // not written at all.
    if (dest.CNPJCPF.empty() && !estrangeiro && NFe.ide.mod == 65) return;
    Gerador.wGrupo("dest", "E01");
    // A CNPJ or CPF takes precedence over the foreign id. The minimum of 0 allows an empty id, as
    // when only the UF "EX" marks the party as foreign.
    if (estrangeiro && dest.CNPJCPF.empty())
        campo(tcStr, "E03a", "idEstrangeiro", 0, 20, 1, dest.idEstrangeiro, "Identificação do estrangeiro");
    else
        Gerador.wCampoCNPJCPF("E02", "E03", true, modelo55, dest.CNPJCPF);
    const bool homologacao = NFe.ide.tpAmb == TTipoAmbiente::taHomologacao;
    // In the test environment a fixed text replaces the recipient's name, whatever the record
    // holds.
    campo(tcStr, "E04", "xNome", 2, 60, modelo55 ? 1 : 0,
          homologacao ? std::string("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") : dest.xNome,
          "Razão social ou nome do destinatário");
    if (modelo55 || !dest.enderDest.xLgr.empty()) gerarEndereco(dest.enderDest, true);
    codigo("E16a", "indIEDest", 1, dest.indIEDest);
    if (!dest.IE.empty()) campo(tcStr, "E17", "IE", 2, 14, 1, inscricaoEstadual(dest.IE), "Inscrição estadual");
    campo(tcStr, "E18", "ISUF", 8, 9, 0, dest.ISUF, "Inscrição na SUFRAMA");
    campo(tcStr, "E18a", "IM", 1, 15, 0, dest.IM, "Inscrição municipal");
    campo(tcStr, "E19", "email", 1, 60, 0, dest.email, "E-mail");
    Gerador.wGrupo("/dest");
}

// The tag gives both the element name and the letter of the ids: "retirada" gives F, any other tag
// G. GerarXml has already checked that there is a street.
void TNFeW::gerarLocal(const TLocal& local, std::string_view tag) {
    const std::string p = tag == "retirada" ? "F" : "G";
    Gerador.wGrupo(tag, p + "01");
    Gerador.wCampoCNPJCPF(p + "02", p + "02a", false, true, local.CNPJCPF);
    campo(tcStr, p + "02b", "xNome", 2, 60, 0, local.xNome, "Razão social ou nome");
    campo(tcStr, p + "03", "xLgr", 2, 60, 1, local.xLgr, "Logradouro");
    campo(tcStr, p + "04", "nro", 1, 60, 1, local.nro, "Número");
    campo(tcStr, p + "05", "xCpl", 1, 60, 0, local.xCpl, "Complemento");
    campo(tcStr, p + "06", "xBairro", 2, 60, 1, local.xBairro, "Bairro");
    campo(tcInt, p + "07", "cMun", 7, 7, 1, local.cMun, "Código do município");
    campo(tcStr, p + "08", "xMun", 2, 60, 1, local.xMun, "Nome do município");
    campo(tcStr, p + "09", "UF", 2, 2, 1, local.UF, "Sigla da UF");
    campo(tcInt, p + "10", "CEP", 8, 8, 0, local.CEP, "CEP");
    campo(tcInt, p + "11", "cPais", 4, 4, 0, local.cPais, "Código do país");
    campo(tcStr, p + "12", "xPais", 1, 60, 0, local.xPais, "Nome do país");
    campo(tcEsp, p + "13", "fone", 6, 14, 0, local.fone, "Telefone");
    campo(tcStr, p + "14", "email", 1, 60, 0, local.email, "E-mail");
    campo(tcStr, p + "15", "IE", 2, 14, 0, local.IE, "Inscrição estadual");
    Gerador.wGrupo("/" + std::string(tag));
}

void TNFeW::gerarAutXML() {
    for (const auto& aut : NFe.autXML) {
        Gerador.wGrupo("autXML", "GA01");
        Gerador.wCampoCNPJCPF("GA02", "GA03", false, true, aut.CNPJCPF);
        Gerador.wGrupo("/autXML");
    }
}

} // namespace gondar::nfe
