// Totals, transport, billing and payment.
#include "nfe/reader/NFeR.h"

namespace gondar::nfe {

void TNFeR::lerTotal() {
    if (!existe(1, "total")) return;
    // Each of these groups is taken from the total at level 1, not from the sibling read before
    // it, so one that is absent does not disturb the next. The separation matters because vBC,
    // vPIS, vCOFINS and vOutro occur in both ICMSTot and ISSQNtot with different meanings.
    if (existe(2, "ICMSTot")) {
        auto& tot = nfe_.total.ICMSTot;
        tot.vBC = valor("vBC");
        tot.vICMS = valor("vICMS");
        tot.vICMSDeson = valor("vICMSDeson");
        tot.vFCPUFDest = valor("vFCPUFDest");
        tot.vICMSUFDest = valor("vICMSUFDest");
        tot.vICMSUFRemet = valor("vICMSUFRemet");
        tot.vFCP = valor("vFCP");
        tot.vBCST = valor("vBCST");
        tot.vST = valor("vST");
        tot.vFCPST = valor("vFCPST");
        tot.vFCPSTRet = valor("vFCPSTRet");
        tot.vProd = valor("vProd");
        tot.vFrete = valor("vFrete");
        tot.vSeg = valor("vSeg");
        tot.vDesc = valor("vDesc");
        tot.vII = valor("vII");
        tot.vIPI = valor("vIPI");
        tot.vIPIDevol = valor("vIPIDevol");
        tot.vPIS = valor("vPIS");
        tot.vCOFINS = valor("vCOFINS");
        tot.vOutro = valor("vOutro");
        tot.vNF = valor("vNF");
        tot.vTotTrib = valor("vTotTrib");
    }
    if (existe(2, "ISSQNtot")) {
        auto& iss = nfe_.total.ISSQNtot;
        iss.vServ = valor("vServ");
        iss.vBC = valor("vBC");
        iss.vISS = valor("vISS");
        iss.vPIS = valor("vPIS");
        iss.vCOFINS = valor("vCOFINS");
        // Below layout 3.00 these fields are not looked up and keep what the model held.
        if (!layoutAnterior(3.00)) {
            iss.dCompet = data("dCompet");
            iss.vDeducao = valor("vDeducao");
            iss.vOutro = valor("vOutro");
            iss.vDescIncond = valor("vDescIncond");
            iss.vDescCond = valor("vDescCond");
            iss.vISSRet = valor("vISSRet");
            iss.cRegTrib = codigo<TRegTribISSQN>("cRegTrib");
        }
    }
    if (existe(2, "retTrib")) {
        auto& ret = nfe_.total.retTrib;
        ret.vRetPIS = valor("vRetPIS");
        ret.vRetCOFINS = valor("vRetCOFINS");
        ret.vRetCSLL = valor("vRetCSLL");
        ret.vBCIRRF = valor("vBCIRRF");
        ret.vIRRF = valor("vIRRF");
        ret.vBCRetPrev = valor("vBCRetPrev");
        ret.vRetPrev = valor("vRetPrev");
    }
    // Has to run while level 1 still holds the total, because lerReformaTotal looks for its groups
    // at level 2 without selecting the total itself. The early return above skips it when there is
    // no total.
    lerReformaTotal();
}

void TNFeR::lerTransp() {
    if (!existe(1, "transp")) return;
    auto& transp = nfe_.transp;
    // The fields of transp itself are read before a level 2 group becomes current. UF shows why
    // the groups are kept apart: transporta, veicTransp and reboque each have one.
    transp.modFrete = codigo<TModalidadeFrete>("modFrete");
    transp.vagao = texto("vagao");
    transp.balsa = texto("balsa");
    if (existe(2, "transporta")) {
        transp.transporta.CNPJCPF = cnpjCpf();
        transp.transporta.xNome = texto("xNome");
        transp.transporta.IE = texto("IE");
        transp.transporta.xEnder = texto("xEnder");
        transp.transporta.xMun = texto("xMun");
        transp.transporta.UF = texto("UF");
    }
    if (existe(2, "retTransp")) {
        transp.retTransp.vServ = valor("vServ");
        transp.retTransp.vBCRet = valor("vBCRet");
        transp.retTransp.pICMSRet = valor("pICMSRet");
        transp.retTransp.vICMSRet = valor("vICMSRet");
        transp.retTransp.CFOP = bruto("CFOP");
        transp.retTransp.cMunFG = inteiro("cMunFG");
    }
    if (existe(2, "veicTransp")) {
        transp.veicTransp.placa = texto("placa");
        transp.veicTransp.UF = texto("UF");
        transp.veicTransp.RNTC = texto("RNTC");
    }
    lerLista(transp.reboque, 2, "reboque", [this](TreboqueCollectionItem& reboque) {
        reboque.placa = texto("placa");
        reboque.UF = texto("UF");
        reboque.RNTC = texto("RNTC");
    });
    lerLista(transp.vol, 2, "vol", [this](TVolCollectionItem& vol) {
        vol.qVol = inteiro("qVol");
        vol.esp = texto("esp");
        vol.marca = texto("marca");
        vol.nVol = texto("nVol");
        vol.pesoL = valor("pesoL");
        vol.pesoB = valor("pesoB");
        // The seals are searched at level 3, inside the vol that the outer list holds at level 2,
        // so each volume gets its own. They come after the volume's plain fields because this
        // moves the current group.
        lerLista(vol.lacres, 3, "lacres", [this](TLacresCollectionItem& lacre) { lacre.nLacre = texto("nLacre"); });
    });
}

// fat and dup are searched in the whole document, but only when it has a cobr group.
void TNFeR::lerCobr() {
    if (!existe(1, "cobr")) return;
    // Selecting fat at level 1 puts it where cobr was. The dup list below is still found, since a
    // level 1 search starts from the document and not from what level 1 holds.
    if (existe(1, "fat")) {
        auto& fat = nfe_.cobr.fat;
        fat.nFat = texto("nFat");
        fat.vOrig = valor("vOrig");
        fat.vDesc = valor("vDesc");
        fat.vLiq = valor("vLiq");
    }
    lerLista(nfe_.cobr.dup, 1, "dup", [this](TDupCollectionItem& dup) {
        dup.nDup = texto("nDup");
        dup.dVenc = data("dVenc");
        dup.vDup = valor("vDup");
    });
}

// Layout 3.x repeats pag itself; layout 4.00 repeats detPag inside one pag that also carries the change (vTroco).
void TNFeR::lerPag() {
    // Layouts below 3.00 get no payments from here. For the others, existe also makes pag the
    // current group, which the vTroco read further down relies on.
    if (layoutAnterior(3.00) || !existe(1, "pag")) return;
    auto lerPagamento = [this](TpagCollectionItem& pagamento) {
        pagamento.indPag = codigo<TIndicadorPagamento>("indPag");
        pagamento.tPag = codigo<TFormaPagamento>("tPag");
        pagamento.xPag = texto("xPag");
        pagamento.vPag = valor("vPag");
        // This leaves only the lambda, so a payment without card, such as cash, is kept with its
        // card fields untouched. Level 2 is right for both layouts, because the payment itself,
        // pag or detPag, is held at level 1.
        if (!existe(2, "card")) return;
        pagamento.tpIntegra = codigo<TtpIntegra>("tpIntegra");
        pagamento.CNPJ = texto("CNPJ");
        pagamento.tBand = codigo<TBandeiraCartao>("tBand");
        pagamento.cAut = texto("cAut");
    };
    if (layoutAnterior(4.00)) {
        // Two pag groups in a 3.10 document become two items of nfe_.pag; vTroco is not read for
        // this layout.
        lerLista(nfe_.pag, 1, "pag", lerPagamento);
        return;
    }
    // Must come before the list: pag is still the current group here, while lerLista replaces it
    // at level 1 with one detPag after another.
    nfe_.pag.vTroco = valor("vTroco");
    lerLista(nfe_.pag, 1, "detPag", lerPagamento);
}

} // namespace gondar::nfe
