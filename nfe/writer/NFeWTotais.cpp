// Totals, transport, billing and payment.
#include "nfe/writer/NFeW.h"

namespace gondar::nfe {

using enum TpcnTipoCampo;

// Writes ICMSTot unconditionally, then ISSQNtot and retTrib when they have amounts, then the
// reform totals, all inside one total element. A name starting with a slash closes a group, so
// each opening needs its closing in reverse order or the XML is no longer well formed.
void TNFeW::gerarTotal() {
    const auto& tot = NFe.total.ICMSTot;
    Gerador.wGrupo("total", "W01");
    Gerador.wGrupo("ICMSTot", "W02");
    campo(tcDe2, "W03", "vBC", 1, 15, 1, tot.vBC, "Base de cálculo do ICMS");
    campo(tcDe2, "W04", "vICMS", 1, 15, 1, tot.vICMS, "Valor total do ICMS");
    campo(tcDe2, "W04a", "vICMSDeson", 1, 15, 1, tot.vICMSDeson, "Valor total do ICMS desonerado");
    // The argument before the value is the minimum number of occurrences: 0 marks the three
    // interstate totals as optional, while most of their neighbours pass 1 and are mandatory even
    // at zero.
    campo(tcDe2, "W04c", "vFCPUFDest", 1, 15, 0, tot.vFCPUFDest, "Valor total do FCP da UF de destino");
    campo(tcDe2, "W04e", "vICMSUFDest", 1, 15, 0, tot.vICMSUFDest, "Valor total do ICMS da UF de destino");
    campo(tcDe2, "W04g", "vICMSUFRemet", 1, 15, 0, tot.vICMSUFRemet, "Valor total do ICMS da UF do remetente");
    campo(tcDe2, "W04h", "vFCP", 1, 15, 1, tot.vFCP, "Valor total do FCP");
    campo(tcDe2, "W05", "vBCST", 1, 15, 1, tot.vBCST, "Base de cálculo do ICMS ST");
    campo(tcDe2, "W06", "vST", 1, 15, 1, tot.vST, "Valor total do ICMS ST");
    campo(tcDe2, "W06a", "vFCPST", 1, 15, 1, tot.vFCPST, "Valor total do FCP ST");
    campo(tcDe2, "W06b", "vFCPSTRet", 1, 15, 1, tot.vFCPSTRet, "Valor total do FCP ST retido");
    campo(tcDe2, "W07", "vProd", 1, 15, 1, tot.vProd, "Valor total dos produtos");
    campo(tcDe2, "W08", "vFrete", 1, 15, 1, tot.vFrete, "Valor total do frete");
    campo(tcDe2, "W09", "vSeg", 1, 15, 1, tot.vSeg, "Valor total do seguro");
    campo(tcDe2, "W10", "vDesc", 1, 15, 1, tot.vDesc, "Valor total do desconto");
    campo(tcDe2, "W11", "vII", 1, 15, 1, tot.vII, "Valor total do II");
    campo(tcDe2, "W12", "vIPI", 1, 15, 1, tot.vIPI, "Valor total do IPI");
    campo(tcDe2, "W12a", "vIPIDevol", 1, 15, 1, tot.vIPIDevol, "Valor total do IPI devolvido");
    campo(tcDe2, "W13", "vPIS", 1, 15, 1, tot.vPIS, "Valor do PIS");
    campo(tcDe2, "W14", "vCOFINS", 1, 15, 1, tot.vCOFINS, "Valor da COFINS");
    campo(tcDe2, "W15", "vOutro", 1, 15, 1, tot.vOutro, "Outras despesas acessórias");
    campo(tcDe2, "W16", "vNF", 1, 15, 1, tot.vNF, "Valor total da NF-e");
    campo(tcDe2, "W16a", "vTotTrib", 1, 15, 0, tot.vTotTrib, "Valor aproximado dos tributos");
    Gerador.wGrupo("/ICMSTot");
    const auto& iss = NFe.total.ISSQNtot;
    // Only these ten amounts can open the group. A document with just dCompet or cRegTrib filled
    // gets no ISSQNtot.
    if (algumPositivo({iss.vServ, iss.vBC, iss.vISS, iss.vPIS, iss.vCOFINS, iss.vDeducao, iss.vOutro, iss.vDescIncond,
               iss.vDescCond, iss.vISSRet})) {
        Gerador.wGrupo("ISSQNtot", "W17");
        campo(tcDe2, "W18", "vServ", 1, 15, 0, iss.vServ, "Valor total dos serviços");
        campo(tcDe2, "W19", "vBC", 1, 15, 0, iss.vBC, "Base de cálculo do ISS");
        campo(tcDe2, "W20", "vISS", 1, 15, 0, iss.vISS, "Valor total do ISS");
        campo(tcDe2, "W21", "vPIS", 1, 15, 0, iss.vPIS, "Valor do PIS sobre serviços");
        campo(tcDe2, "W22", "vCOFINS", 1, 15, 0, iss.vCOFINS, "Valor da COFINS sobre serviços");
        // Mandatory once the group is open, unlike the amounts around it, which are all optional.
        campo(tcDat, "W22a", "dCompet", 10, 10, 1, iss.dCompet, "Data da prestação do serviço");
        campo(tcDe2, "W22b", "vDeducao", 1, 15, 0, iss.vDeducao, "Valor dedução para redução da BC");
        campo(tcDe2, "W22c", "vOutro", 1, 15, 0, iss.vOutro, "Valor outras retenções");
        campo(tcDe2, "W22d", "vDescIncond", 1, 15, 0, iss.vDescIncond, "Valor desconto incondicionado");
        campo(tcDe2, "W22e", "vDescCond", 1, 15, 0, iss.vDescCond, "Valor desconto condicionado");
        campo(tcDe2, "W22f", "vISSRet", 1, 15, 0, iss.vISSRet, "Valor total retenção ISS");
        // An empty code means no regime was chosen, and the tag is then left out.
        if (!enumToCode(iss.cRegTrib).empty()) codigo("W22g", "cRegTrib", 1, iss.cRegTrib);
        Gerador.wGrupo("/ISSQNtot");
    }
    const auto& ret = NFe.total.retTrib;
    // Every field below is optional, so without this test a document with no withholdings could
    // get an empty retTrib.
    if (algumPositivo({ret.vRetPIS, ret.vRetCOFINS, ret.vRetCSLL, ret.vBCIRRF, ret.vIRRF, ret.vBCRetPrev, ret.vRetPrev})) {
        Gerador.wGrupo("retTrib", "W23");
        campo(tcDe2, "W24", "vRetPIS", 1, 15, 0, ret.vRetPIS, "Valor retido de PIS");
        campo(tcDe2, "W25", "vRetCOFINS", 1, 15, 0, ret.vRetCOFINS, "Valor retido de COFINS");
        campo(tcDe2, "W26", "vRetCSLL", 1, 15, 0, ret.vRetCSLL, "Valor retido de CSLL");
        campo(tcDe2, "W27", "vBCIRRF", 1, 15, 0, ret.vBCIRRF, "Base de cálculo do IRRF");
        campo(tcDe2, "W28", "vIRRF", 1, 15, 0, ret.vIRRF, "Valor retido do IRRF");
        campo(tcDe2, "W29", "vBCRetPrev", 1, 15, 0, ret.vBCRetPrev, "Base de cálculo da retenção previdenciária");
        campo(tcDe2, "W30", "vRetPrev", 1, 15, 0, ret.vRetPrev, "Valor da retenção previdenciária");
        Gerador.wGrupo("/retTrib");
    }
    // Must stay before the closing tag: the reform totals are children of total and come after
    // retTrib.
    gerarReformaTotal();
    Gerador.wGrupo("/total");
}

// The transp group and modFrete are written for every document, even one with no carrier, vehicle
// or volumes; the parts after them depend on what is filled in.
void TNFeW::gerarTransp() {
    const auto& transp = NFe.transp;
    Gerador.wGrupo("transp", "X01");
    codigo("X02", "modFrete", 1, transp.modFrete);
    const auto& t = transp.transporta;
    // One filled text is enough to open the group. A carrier known only by name gets xNome, and
    // the check on CNPJCPF below keeps its document number out.
    if (!t.CNPJCPF.empty() || !t.xNome.empty() || !t.IE.empty() || !t.xEnder.empty() || !t.xMun.empty() ||
        !t.UF.empty()) {
        Gerador.wGrupo("transporta", "X03");
        if (!t.CNPJCPF.empty()) Gerador.wCampoCNPJCPF("X04", "X05", false, false, t.CNPJCPF);
        campo(tcStr, "X06", "xNome", 2, 60, 0, t.xNome, "Razão social ou nome do transportador");
        campo(tcStr, "X07", "IE", 2, 14, 0, t.IE, "Inscrição estadual do transportador");
        campo(tcStr, "X08", "xEnder", 1, 60, 0, t.xEnder, "Endereço completo");
        campo(tcStr, "X09", "xMun", 1, 60, 0, t.xMun, "Nome do município");
        campo(tcStr, "X10", "UF", 2, 2, 0, t.UF, "Sigla da UF");
        Gerador.wGrupo("/transporta");
    }
    const auto& r = transp.retTransp;
    // A CFOP or a municipality alone also opens this group. Its six fields are then all mandatory,
    // so with only the CFOP filled, vServ, vBCRet, pICMSRet and vICMSRet are passed as required
    // zeros.
    if (algumPositivo({r.vServ, r.vBCRet, r.pICMSRet, r.vICMSRet}) || !r.CFOP.empty() || r.cMunFG > 0) {
        Gerador.wGrupo("retTransp", "X11");
        campo(tcDe2, "X12", "vServ", 1, 15, 1, r.vServ, "Valor do serviço");
        campo(tcDe2, "X13", "vBCRet", 1, 15, 1, r.vBCRet, "BC da retenção do ICMS");
        campo(taxa(), "X14", "pICMSRet", 1, 5, 1, r.pICMSRet, "Alíquota da retenção");
        campo(tcDe2, "X15", "vICMSRet", 1, 15, 1, r.vICMSRet, "Valor do ICMS retido");
        campo(tcEsp, "X16", "CFOP", 4, 4, 1, r.CFOP, "CFOP");
        campo(tcInt, "X17", "cMunFG", 7, 7, 1, r.cMunFG, "Município de ocorrência do fato gerador");
        Gerador.wGrupo("/retTransp");
    }
    // Shared by the towing vehicle and the trailers, which have the same fields and differ only in
    // the group's name. The closing tag copies the name into a string because a literal can't be
    // joined to a string_view with + here.
    const auto veiculo = [this](std::string_view grupo, std::string_view placa, std::string_view uf,
                                std::string_view rntc) {
        Gerador.wGrupo(grupo, "X18");
        campo(tcStr, "X19", "placa", 1, 8, 1, placa, "Placa do veículo");
        campo(tcStr, "X20", "UF", 2, 2, 0, uf, "Sigla da UF");
        campo(tcStr, "X21", "RNTC", 1, 20, 0, rntc, "Registro nacional de transportador de carga");
        Gerador.wGrupo("/" + std::string(grupo));
    };
    const auto& v = transp.veicTransp;
    // The plate decides whether the vehicle exists: UF or RNTC without it write nothing. Trailers
    // have no such test, so each entry in the list yields a group.
    if (!v.placa.empty()) veiculo("veicTransp", v.placa, v.UF, v.RNTC);
    for (const auto& reboque : transp.reboque)
        veiculo("reboque", reboque.placa, reboque.UF, reboque.RNTC);
    campo(tcStr, "X25a", "vagao", 1, 20, 0, transp.vagao, "Identificação do vagão");
    campo(tcStr, "X25b", "balsa", 1, 20, 0, transp.balsa, "Identificação da balsa");
    // Every entry yields a vol group, and every seal its own lacres group inside it. Two volumes
    // with three seals each give two vol and six lacres elements.
    for (const auto& vol : transp.vol) {
        Gerador.wGrupo("vol", "X26");
        campo(tcInt, "X27", "qVol", 1, 15, 0, vol.qVol, "Quantidade de volumes transportados");
        campo(tcStr, "X28", "esp", 1, 60, 0, vol.esp, "Espécie dos volumes transportados");
        campo(tcStr, "X29", "marca", 1, 60, 0, vol.marca, "Marca dos volumes transportados");
        campo(tcStr, "X30", "nVol", 1, 60, 0, vol.nVol, "Numeração dos volumes transportados");
        // Weights use three decimal places, where the amounts of money use two.
        campo(tcDe3, "X31", "pesoL", 1, 15, 0, vol.pesoL, "Peso líquido (em kg)");
        campo(tcDe3, "X32", "pesoB", 1, 15, 0, vol.pesoB, "Peso bruto (em kg)");
        for (const auto& lacre : vol.lacres) {
            Gerador.wGrupo("lacres", "X33");
            campo(tcStr, "X34", "nLacre", 1, 60, 1, lacre.nLacre, "Número dos lacres");
            Gerador.wGrupo("/lacres");
        }
        Gerador.wGrupo("/vol");
    }
    Gerador.wGrupo("/transp");
}

// Writes nothing when there is neither invoice data nor an instalment. With one dup and no
// invoice, cobr holds just that dup and no fat.
void TNFeW::gerarCobr() {
    const auto& fat = NFe.cobr.fat;
    const bool comFatura = !fat.nFat.empty() || algumPositivo({fat.vOrig, fat.vDesc, fat.vLiq});
    if (!comFatura && NFe.cobr.dup.Count() == 0) return;
    Gerador.wGrupo("cobr", "Y01");
    if (comFatura) {
        // The option raises the minimum occurrence of the three amounts from 0 to 1. For an
        // invoice with vOrig 100 and vDesc 0, the zero discount becomes mandatory instead of
        // optional.
        const int ocorrencias = Opcoes.CamposFatObrigatorios ? 1 : 0;
        Gerador.wGrupo("fat", "Y02");
        campo(tcStr, "Y03", "nFat", 1, 60, 0, fat.nFat, "Número da fatura");
        campo(tcDe2, "Y04", "vOrig", 1, 15, ocorrencias, fat.vOrig, "Valor original da fatura");
        campo(tcDe2, "Y05", "vDesc", 1, 15, ocorrencias, fat.vDesc, "Valor do desconto");
        campo(tcDe2, "Y06", "vLiq", 1, 15, ocorrencias, fat.vLiq, "Valor líquido da fatura");
        Gerador.wGrupo("/fat");
    }
    for (const auto& dup : NFe.cobr.dup) {
        Gerador.wGrupo("dup", "Y07");
        campo(tcStr, "Y08", "nDup", 1, 60, 0, dup.nDup, "Número da duplicata");
        campo(tcDat, "Y09", "dVenc", 10, 10, 0, dup.dVenc, "Data de vencimento");
        campo(tcDe2, "Y10", "vDup", 1, 15, 1, dup.vDup, "Valor da duplicata");
        Gerador.wGrupo("/dup");
    }
    Gerador.wGrupo("/cobr");
}

// The layout version decides both whether payments are written and how they are nested; the fields
// of a single payment are the same in both shapes.
void TNFeW::gerarPag() {
    const bool layout4 = !layoutAnterior(4.00);
    // Below 3.10 nothing is written. From 3.10 up to but not including 4.00, model 55 is skipped
    // and other models go on. From 4.00 on, every model gets the group.
    if (!layout4 && (layoutAnterior(3.10) || NFe.ide.mod == 55)) return;
    // Writes the content of one payment without its surrounding group, because the caller opens
    // pag or detPag according to the layout.
    const auto pagamento = [this](const TpagCollectionItem& pag) {
        if (!enumToCode(pag.indPag).empty()) codigo("YA01b", "indPag", 1, pag.indPag);
        codigo("YA02", "tPag", 1, pag.tPag);
        campo(tcStr, "YA02a", "xPag", 2, 60, 0, pag.xPag, "Descrição do meio de pagamento");
        campo(tcDe2, "YA03", "vPag", 1, 15, 1, pag.vPag, "Valor do pagamento");
        // Any one of the three opens the card group, so a payment in cash with none of them has no
        // card element.
        if (!enumToCode(pag.tpIntegra).empty() || !pag.CNPJ.empty() || !pag.cAut.empty()) {
            Gerador.wGrupo("card", "YA04");
            codigo("YA04a", "tpIntegra", 1, pag.tpIntegra);
            campo(tcStr, "YA05", "CNPJ", 14, 14, 0, pag.CNPJ, "CNPJ da credenciadora");
            // The card brand is written only together with the CNPJ of the acquirer, even when the
            // group was opened by tpIntegra or cAut.
            if (!pag.CNPJ.empty()) codigo("YA06", "tBand", 1, pag.tBand);
            campo(tcStr, "YA07", "cAut", 1, 128, 0, pag.cAut, "Número de autorização");
            Gerador.wGrupo("/card");
        }
    };
    // Before 4.00 each payment is a pag of its own, so two payments give two pag elements. The
    // return keeps the later form, one pag holding two detPag, from being added as well.
    if (!layout4) {
        for (const auto& pag : NFe.pag) {
            Gerador.wGrupo("pag", "YA01");
            pagamento(pag);
            Gerador.wGrupo("/pag");
        }
        return;
    }
    // Opened outside the loop, so the group appears even when the payment list is empty.
    Gerador.wGrupo("pag", "YA01");
    for (const auto& pag : NFe.pag) {
        Gerador.wGrupo("detPag", "YA01a");
        pagamento(pag);
        Gerador.wGrupo("/detPag");
    }
    // The change belongs to the payment list as a whole, not to one payment, so it follows the
    // last detPag.
    campo(tcDe2, "YA09", "vTroco", 1, 15, 0, NFe.pag.vTroco, "Valor do troco");
    Gerador.wGrupo("/pag");
}

} // namespace gondar::nfe
