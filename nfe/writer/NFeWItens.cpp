// The det items: product, import and export details, traceability and the special-product groups.
#include "nfe/writer/NFeW.h"

namespace gondar::nfe {

using enum TpcnTipoCampo;

namespace {

// Text that stands in the two GTIN elements when an item has no barcode. The gtin helper in
// gerarProd both writes it for an empty value and recognises it as a value that must not go
// through check-digit validation.
constexpr std::string_view kSemGtin = "SEM GTIN";

// Counts the ASCII digits and ignores everything else, so punctuation does not affect the result:
// "2203.00.00" gives 8, and an empty text or "-" gives 0. It measures how many digits there are,
// not whether the text is made of digits only.
int digitosDe(std::string_view texto) {
    int n = 0;
    for (const char c : texto)
        if (c >= '0' && c <= '9') ++n;
    return n;
}

} // namespace

// Writes one item, from its opening det tag to the closing one. The calls run in the order the
// elements must have in the XML, since the layout is a fixed sequence: product, taxes, returned
// IPI, additional information, then the group from gerarReformaItem. Moving a call moves its
// element. The item is taken by non-const reference because gerarProd may fill in its GTIN fields.
void TNFeW::gerarDet(TDetCollectionItem& det) {
    // The attribute travels inside the group name, so its quotes are built here, giving det
    // nItem="1" for the first item. The closing call names only /det. The number is kept in prod
    // although it belongs to the det tag.
    Gerador.wGrupo("det nItem=\"" + std::to_string(det.prod.nItem) + "\"", "H01");
    gerarProd(det.prod);
    gerarImposto(det);
    // The percentage alone decides whether the group exists. With pDevol 100 and vIPIDevol 12.50
    // both values are written; with pDevol zero the whole group is left out, even if vIPIDevol is
    // filled.
    if (det.pDevol > Currency()) {
        Gerador.wGrupo("impostoDevol", "UA01");
        campo(tcDe2, "UA02", "pDevol", 1, 5, 1, det.pDevol, "Percentual da mercadoria devolvida");
        Gerador.wGrupo("IPI", "UA03");
        campo(tcDe2, "UA04", "vIPIDevol", 1, 15, 1, det.vIPIDevol, "Valor do IPI devolvido");
        Gerador.wGrupo("/IPI");
        Gerador.wGrupo("/impostoDevol");
    }
    campo(tcStr, "V01", "infAdProd", 1, 500, 0, det.infAdProd, "Informações adicionais do produto");
    gerarReformaItem(det);
    Gerador.wGrupo("/det");
}

// Writes the prod group in layout order, handing the repeating and product-specific parts to
// gerarDI, gerarDetExport, gerarRastro and gerarProdutoEspecifico. Those calls sit among the plain
// fields because their groups belong at exactly those positions, so they cannot be gathered at the
// end.
void TNFeW::gerarProd(TProd& prod) {
    Gerador.wGrupo("prod", "I01");
    campo(tcStr, "I02", "cProd", 1, 60, 1, prod.cProd, "Código do produto");
    // Shared by the commercial and the taxable GTIN, which follow the same rule. The value is
    // taken by reference on purpose: an empty one is replaced in the item itself, so the model
    // still holds the SEM GTIN text after writing.
    const auto gtin = [this](std::string& valor, std::string_view id, std::string_view tag) {
        if (valor.empty()) valor = kSemGtin;
        // The fixed text is exempt because it has no check digit to verify. A failed validation
        // only raises an alert; the field below is written all the same.
        if (valor != kSemGtin && !ValidarGTIN(valor)) Gerador.wAlerta(id, tag, "GTIN", "Conteúdo inválido");
        campo(tcStr, id, tag, 0, 14, 1, valor, "GTIN do produto");
    };
    gtin(prod.cEAN, "I03", "cEAN");
    campo(tcStr, "I03a", "cBarra", 3, 30, 0, prod.cBarra, "Código de barras próprio");
    campo(tcStr, "I04", "xProd", 1, 120, 1, prod.xProd, "Descrição do produto");
    campo(tcStr, "I05", "NCM", 2, 8, 1, prod.NCM, "Código NCM");
    // An NCM has either 8 digits or just the 2 of its chapter, so "22" and "22030000" pass while
    // "2203" raises the alert. The length limits of 2 to 8 given to campo would let 4 digits
    // through, hence this separate test.
    if (const int n = digitosDe(prod.NCM); n != 2 && n != 8)
        Gerador.wAlerta("I05", "NCM", "Código NCM", "Conteúdo inválido");
    // One NVE element per entry, with no enclosing group; an empty list writes nothing.
    for (const auto& nve : prod.NVE)
        campo(tcStr, "I05a", "NVE", 6, 6, 1, nve.NVE, "Nomenclatura de valor aduaneiro");
    // A CEST without a single digit counts as absent, and then the scale indicator and the
    // manufacturer's CNPJ are skipped too, since they only accompany a CEST.
    if (digitosDe(prod.CEST) > 0) {
        campo(tcStr, "I05c", "CEST", 7, 7, 1, prod.CEST, "Código CEST");
        // An empty code means the indicator was not informed, so the element is left out instead
        // of being written blank.
        if (!enumToCode(prod.indEscala).empty()) codigo("I05d", "indEscala", 1, prod.indEscala);
        campo(tcStr, "I05e", "CNPJFab", 14, 14, 0, prod.CNPJFab, "CNPJ do fabricante");
    }
    campo(tcStr, "I05f", "cBenef", 8, 10, 0, prod.cBenef, "Código de benefício fiscal");
    campo(tcStr, "I05k", "tpCredPresIBSZFM", 1, 1, 0, prod.tpCredPresIBSZFM, "Crédito presumido de IBS na ZFM");
    campo(tcStr, "I06", "EXTIPI", 2, 3, 0, prod.EXTIPI, "Código EX da TIPI");
    campo(tcEsp, "I08", "CFOP", 4, 4, 1, prod.CFOP, "CFOP");
    campo(tcStr, "I09", "uCom", 1, 6, 1, prod.uCom, "Unidade comercial");
    campo(tcDe4, "I10", "qCom", 1, 15, 1, prod.qCom, "Quantidade comercial");
    campo(tcDe10, "I10a", "vUnCom", 1, 21, 1, prod.vUnCom, "Valor unitário de comercialização");
    // The total is written as it comes from the item; it is not recomputed from quantity and unit
    // price, nor compared with them. The caller must supply consistent figures.
    campo(tcDe2, "I11", "vProd", 1, 15, 1, prod.vProd, "Valor total bruto dos produtos");
    gtin(prod.cEANTrib, "I12", "cEANTrib");
    campo(tcStr, "I12a", "cBarraTrib", 3, 30, 0, prod.cBarraTrib, "Código de barras próprio tributável");
    // The taxable unit may differ from the commercial one, and no conversion happens here. Two
    // boxes of 12 at 60.00 would arrive as qCom 2 and vUnCom 60, with qTrib 24 and vUnTrib 5, both
    // describing the same vProd of 120.00.
    campo(tcStr, "I13", "uTrib", 1, 6, 1, prod.uTrib, "Unidade tributável");
    campo(tcDe4, "I14", "qTrib", 1, 15, 1, prod.qTrib, "Quantidade tributável");
    campo(tcDe10, "I14a", "vUnTrib", 1, 21, 1, prod.vUnTrib, "Valor unitário de tributação");
    campo(tcDe2, "I15", "vFrete", 1, 15, 0, prod.vFrete, "Valor do frete");
    campo(tcDe2, "I16", "vSeg", 1, 15, 0, prod.vSeg, "Valor do seguro");
    campo(tcDe2, "I17", "vDesc", 1, 15, 0, prod.vDesc, "Valor do desconto");
    campo(tcDe2, "I17a", "vOutro", 1, 15, 0, prod.vOutro, "Outras despesas acessórias");
    codigo("I17b", "indTot", 1, prod.indTot);
    campo(tcStr, "I17c", "indBemMovelUsado", 1, 1, 0, prod.indBemMovelUsado, "Bem móvel usado");
    gerarDI(prod);
    gerarDetExport(prod);
    campo(tcStr, "I60", "xPed", 1, 15, 0, prod.xPed, "Número do pedido de compra");
    campo(tcStr, "I61", "nItemPed", 1, 6, 0, prod.nItemPed, "Item do pedido de compra");
    campo(tcStr, "I70", "nFCI", 36, 36, 0, prod.nFCI, "Número de controle da FCI");
    gerarRastro(prod);
    gerarProdutoEspecifico(prod);
    Gerador.wGrupo("/prod");
}

// Writes one DI group per import declaration, each holding its own additions. The adi groups must
// be closed before their DI, as they are nested in it. Items without declarations produce no
// output.
void TNFeW::gerarDI(const TProd& prod) {
    for (const auto& di : prod.DI) {
        Gerador.wGrupo("DI", "I18");
        campo(tcStr, "I19", "nDI", 1, 15, 1, di.nDI, "Número da DI");
        campo(tcDat, "I20", "dDI", 10, 10, 1, di.dDI, "Data de registro da DI");
        campo(tcStr, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local do desembaraço");
        campo(tcStr, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb, "UF do desembaraço");
        campo(tcDat, "I23", "dDesemb", 10, 10, 1, di.dDesemb, "Data do desembaraço");
        codigo("I23a", "tpViaTransp", 1, di.tpViaTransp);
        campo(tcDe2, "I23b", "vAFRMM", 1, 15, 0, di.vAFRMM, "Valor do AFRMM");
        codigo("I23c", "tpIntermedio", 1, di.tpIntermedio);
        campo(tcStr, "I23d", "CNPJ", 14, 14, 0, di.CNPJ, "CNPJ do adquirente ou encomendante");
        campo(tcStr, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "UF do adquirente ou encomendante");
        campo(tcStr, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador");
        for (const auto& adi : di.adi) {
            Gerador.wGrupo("adi", "I25");
            campo(tcInt, "I26", "nAdicao", 1, 3, 0, adi.nAdicao, "Número da adição");
            campo(tcInt, "I27", "nSeqAdic", 1, 5, 1, adi.nSeqAdic, "Número sequencial do item");
            campo(tcStr, "I28", "cFabricante", 1, 60, 1, adi.cFabricante, "Código do fabricante estrangeiro");
            campo(tcDe2, "I29", "vDescDI", 1, 15, 0, adi.vDescDI, "Valor do desconto do item");
            campo(tcStr, "I29a", "nDraw", 1, 20, 0, adi.nDraw, "Número do ato concessório de drawback");
            Gerador.wGrupo("/adi");
        }
        Gerador.wGrupo("/DI");
    }
}

// Writes one detExport per entry. The drawback number stands directly in the group, while the data
// of an indirect export goes into a nested exportInd.
void TNFeW::gerarDetExport(const TProd& prod) {
    for (const auto& exportacao : prod.detExport) {
        Gerador.wGrupo("detExport", "I50");
        campo(tcStr, "I51", "nDraw", 1, 20, 0, exportacao.nDraw, "Número do ato concessório de drawback");
        // Any one of the three values opens the group, and then all three are passed to campo as
        // required. An entry with only a drawback number yields detExport without exportInd; one
        // with only qExport 10 also sends the empty nRE and chNFe through campo.
        if (!exportacao.nRE.empty() || !exportacao.chNFe.empty() || exportacao.qExport > Currency()) {
            Gerador.wGrupo("exportInd", "I52");
            campo(tcStr, "I53", "nRE", 1, 12, 1, exportacao.nRE, "Número do registro de exportação");
            campo(tcEsp, "I54", "chNFe", 44, 44, 1, exportacao.chNFe, "Chave da NF-e de remessa");
            campo(tcDe4, "I55", "qExport", 1, 15, 1, exportacao.qExport, "Quantidade exportada");
            Gerador.wGrupo("/exportInd");
        }
        Gerador.wGrupo("/detExport");
    }
}

// Writes one rastro group per lot, in list order. The lot quantities are not added up or compared
// with the item quantity.
void TNFeW::gerarRastro(const TProd& prod) {
    for (const auto& rastro : prod.rastro) {
        Gerador.wGrupo("rastro", "I80");
        campo(tcStr, "I81", "nLote", 1, 20, 1, rastro.nLote, "Número do lote");
        campo(tcDe3, "I82", "qLote", 1, 11, 1, rastro.qLote, "Quantidade do lote");
        campo(tcDat, "I83", "dFab", 10, 10, 1, rastro.dFab, "Data de fabricação");
        campo(tcDat, "I84", "dVal", 10, 10, 1, rastro.dVal, "Data de validade");
        campo(tcStr, "I85", "cAgreg", 1, 20, 0, rastro.cAgreg, "Código de agregação");
        Gerador.wGrupo("/rastro");
    }
}

// Vehicle, medicines, weapons, fuel or the RECOPI number: the layout allows one kind per item.
void TNFeW::gerarProdutoEspecifico(const TProd& prod) {
    // Each kind has its own presence test: a filled chassis number, a non-empty list, or an ANP
    // code above zero. The tests are independent, so the caller must fill only one kind. For an
    // ordinary product none of them matches and no group is opened.
    if (!prod.veicProd.chassi.empty()) gerarVeicProd(prod.veicProd);
    for (const auto& med : prod.med) {
        Gerador.wGrupo("med", "K01");
        campo(tcStr, "K01a", "cProdANVISA", 11, 13, 1, med.cProdANVISA, "Código ANVISA do produto");
        campo(tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, med.xMotivoIsencao, "Motivo da isenção da ANVISA");
        campo(tcDe2, "K06", "vPMC", 1, 15, 1, med.vPMC, "Preço máximo ao consumidor");
        Gerador.wGrupo("/med");
    }
    // One group per weapon, because serial and barrel numbers belong to a single piece.
    for (const auto& arma : prod.arma) {
        Gerador.wGrupo("arma", "L01");
        codigo("L02", "tpArma", 1, arma.tpArma);
        campo(tcStr, "L03", "nSerie", 1, 15, 1, arma.nSerie, "Número de série da arma");
        campo(tcStr, "L04", "nCano", 1, 15, 1, arma.nCano, "Número de série do cano");
        campo(tcStr, "L05", "descr", 1, 256, 1, arma.descr, "Descrição da arma");
        Gerador.wGrupo("/arma");
    }
    if (prod.comb.cProdANP > 0) gerarComb(prod.comb);
    campo(tcStr, "LB01", "nRECOPI", 20, 20, 0, prod.nRECOPI, "Número do RECOPI");
}

// Called only when the chassis is filled, so a vehicle without one is not written at all. Once the
// group is open, its fields are all passed as required, and the caller must supply the complete
// set.
void TNFeW::gerarVeicProd(const TveicProd& veic) {
    Gerador.wGrupo("veicProd", "J01");
    codigo("J02", "tpOp", 1, veic.tpOp);
    campo(tcStr, "J03", "chassi", 17, 17, 1, veic.chassi, "Chassi do veículo");
    campo(tcStr, "J04", "cCor", 1, 4, 1, veic.cCor, "Cor");
    campo(tcStr, "J05", "xCor", 1, 40, 1, veic.xCor, "Descrição da cor");
    campo(tcStr, "J06", "pot", 1, 4, 1, veic.pot, "Potência do motor");
    campo(tcStr, "J07", "cilin", 1, 4, 1, veic.cilin, "Cilindradas");
    campo(tcStr, "J08", "pesoL", 1, 9, 1, veic.pesoL, "Peso líquido");
    campo(tcStr, "J09", "pesoB", 1, 9, 1, veic.pesoB, "Peso bruto");
    campo(tcStr, "J10", "nSerie", 1, 9, 1, veic.nSerie, "Serial");
    campo(tcStr, "J11", "tpComb", 1, 2, 1, veic.tpComb, "Tipo de combustível");
    campo(tcStr, "J12", "nMotor", 1, 21, 1, veic.nMotor, "Número do motor");
    campo(tcStr, "J13", "CMT", 1, 9, 1, veic.CMT, "Capacidade máxima de tração");
    campo(tcStr, "J14", "dist", 1, 4, 1, veic.dist, "Distância entre eixos");
    campo(tcInt, "J16", "anoMod", 4, 4, 1, veic.anoMod, "Ano modelo");
    campo(tcInt, "J17", "anoFab", 4, 4, 1, veic.anoFab, "Ano de fabricação");
    campo(tcStr, "J18", "tpPint", 1, 1, 1, veic.tpPint, "Tipo de pintura");
    campo(tcInt, "J19", "tpVeic", 1, 2, 1, veic.tpVeic, "Tipo de veículo");
    campo(tcInt, "J20", "espVeic", 1, 1, 1, veic.espVeic, "Espécie de veículo");
    campo(tcStr, "J21", "VIN", 1, 1, 1, veic.VIN, "Condição do VIN");
    codigo("J22", "condVeic", 1, veic.condVeic);
    campo(tcStr, "J23", "cMod", 1, 6, 1, veic.cMod, "Código marca modelo");
    campo(tcStr, "J24", "cCorDENATRAN", 1, 2, 1, veic.cCorDENATRAN, "Código da cor DENATRAN");
    campo(tcInt, "J25", "lota", 1, 3, 1, veic.lota, "Lotação");
    campo(tcInt, "J26", "tpRest", 1, 1, 1, veic.tpRest, "Restrição");
    Gerador.wGrupo("/veicProd");
}

// Writes the fuel group for items with an ANP code. The CIDE and pump meter groups are nested and
// each has its own condition, so a fuel item may carry either, both or neither.
void TNFeW::gerarComb(const Tcomb& comb) {
    Gerador.wGrupo("comb", "LA01");
    campo(tcInt, "LA02", "cProdANP", 9, 9, 1, comb.cProdANP, "Código de produto da ANP");
    campo(tcStr, "LA03", "descANP", 2, 95, 1, comb.descANP, "Descrição do produto conforme ANP");
    campo(tcDe4, "LA03a", "pGLP", 1, 8, 0, comb.pGLP, "Percentual de GLP");
    campo(tcDe4, "LA03b", "pGNn", 1, 8, 0, comb.pGNn, "Percentual de gás natural nacional");
    campo(tcDe4, "LA03c", "pGNi", 1, 8, 0, comb.pGNi, "Percentual de gás natural importado");
    campo(tcDe2, "LA03d", "vPart", 1, 15, 0, comb.vPart, "Valor de partida");
    campo(tcEsp, "LA04", "CODIF", 1, 21, 0, comb.CODIF, "Código de autorização CODIF");
    campo(tcDe4, "LA05", "qTemp", 1, 16, 0, comb.qTemp, "Quantidade à temperatura ambiente");
    campo(tcStr, "LA06", "UFCons", 2, 2, 1, comb.UFCons, "UF de consumo");
    const auto& cide = comb.CIDE;
    // One positive value is enough to open the group, and the other two are then written with it.
    // When all three are zero the group is omitted.
    if (cide.qBCProd > Currency() || cide.vAliqProd > Currency() || cide.vCIDE > Currency()) {
        Gerador.wGrupo("CIDE", "LA07");
        campo(tcDe4, "LA08", "qBCProd", 1, 16, 1, cide.qBCProd, "Base de cálculo da CIDE");
        campo(tcDe4, "LA09", "vAliqProd", 1, 15, 1, cide.vAliqProd, "Alíquota da CIDE");
        campo(tcDe2, "LA10", "vCIDE", 1, 15, 1, cide.vCIDE, "Valor da CIDE");
        Gerador.wGrupo("/CIDE");
    }
    const auto& enc = comb.encerrante;
    // The nozzle number marks the meter readings as present. With nBico zero the group is skipped,
    // whatever the tank and reading fields hold.
    if (enc.nBico > 0) {
        Gerador.wGrupo("encerrante", "LA11");
        campo(tcInt, "LA12", "nBico", 1, 3, 1, enc.nBico, "Número do bico");
        campo(tcInt, "LA13", "nBomba", 1, 3, 0, enc.nBomba, "Número da bomba");
        campo(tcInt, "LA14", "nTanque", 1, 3, 1, enc.nTanque, "Número do tanque");
        campo(tcDe3, "LA15", "vEncIni", 1, 15, 1, enc.vEncIni, "Encerrante no início");
        campo(tcDe3, "LA16", "vEncFin", 1, 15, 1, enc.vEncFin, "Encerrante no final");
        Gerador.wGrupo("/encerrante");
    }
    Gerador.wGrupo("/comb");
}

} // namespace gondar::nfe
