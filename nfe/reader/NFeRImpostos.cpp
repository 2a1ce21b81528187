// The taxes of one item (det/imposto) and the returned-goods tax (det/impostoDevol).
#include "nfe/reader/NFeR.h"

#include <string>

namespace gondar::nfe {

// Fills the tax fields of one item from its imposto and impostoDevol groups. lerItem selects the
// level 2 group, lerImposto then selects each tax at level 3 and hands its structure to the
// matching method, and inner elements are told apart at level 4. The methods share the current
// group of Leitor: field names such as vBC and CST recur from tax to tax, so a value belongs to
// whichever group existe found last. Each field must therefore be read after its own group is
// selected and before the next one is.
void TNFeR::lerImposto(TDetCollectionItem& det) {
    auto& imposto = det.imposto;
    // Read first, while the current group is still the whole imposto that lerItem selected; the
    // searches below move Leitor into the single taxes.
    imposto.vTotTrib = valor("vTotTrib");
    if (existe(3, "ICMS")) lerICMS(imposto.ICMS);
    if (existe(3, "ICMSUFDest")) lerICMSUFDest(imposto.ICMSUFDest);
    if (existe(3, "IPI")) lerIPI(imposto.IPI);
    if (existe(3, "II")) {
        imposto.II.vBC = valor("vBC");
        imposto.II.vDespAdu = valor("vDespAdu");
        imposto.II.vII = valor("vII");
        imposto.II.vIOF = valor("vIOF");
    }
    lerPisCofins(imposto);
    if (existe(3, "ISSQN")) lerISSQN(imposto.ISSQN);
    // The searches above leave Leitor inside a tax group. Level 2 still holds imposto, so this
    // makes the whole of it current again before the reform's groups are read.
    Leitor.Grupo = Leitor.Nivel[2];
    lerReformaImposto(imposto);
}

// One flat group whatever the inner element (ICMS00, ICMSSN102, ...); the partition and ST-repasse elements only
// show in the element name, so they refine the CST afterwards.
void TNFeR::lerICMS(TICMS& icms) {
    icms.orig = codigo<TOrigemMercadoria>("orig");
    icms.CST = codigo<TCSTIcms>("CST");
    // Read as a number and turned back into text, so the table is searched with the plain decimal:
    // 102 is looked up as "102". CST above is looked up as written.
    icms.CSOSN = enumFromCode<TCSOSNIcms>(std::to_string(inteiro("CSOSN")));
    icms.modBC = codigo<TDeterminacaoBaseIcms>("modBC");
    icms.pRedBC = valor("pRedBC");
    icms.vBC = valor("vBC");
    icms.pICMS = valor("pICMS");
    icms.vICMS = valor("vICMS");
    icms.modBCST = codigo<TDeterminacaoBaseIcmsST>("modBCST");
    icms.pMVAST = valor("pMVAST");
    icms.pRedBCST = valor("pRedBCST");
    icms.vBCST = valor("vBCST");
    icms.pICMSST = valor("pICMSST");
    icms.vICMSST = valor("vICMSST");
    icms.UFST = texto("UFST");
    icms.pBCOp = valor("pBCOp");
    icms.vBCSTRet = valor("vBCSTRet");
    icms.vICMSSTRet = valor("vICMSSTRet");
    icms.motDesICMS = codigo<TMotivoDesoneracaoICMS>("motDesICMS");
    icms.pCredSN = valor("pCredSN");
    icms.vCredICMSSN = valor("vCredICMSSN");
    icms.vBCSTDest = valor("vBCSTDest");
    icms.vICMSSTDest = valor("vICMSSTDest");
    icms.vICMSDeson = valor("vICMSDeson");
    icms.vICMSOp = valor("vICMSOp");
    icms.pDif = valor("pDif");
    icms.vICMSDif = valor("vICMSDif");
    icms.vBCFCP = valor("vBCFCP");
    icms.pFCP = valor("pFCP");
    icms.vFCP = valor("vFCP");
    icms.vBCFCPST = valor("vBCFCPST");
    icms.pFCPST = valor("pFCPST");
    icms.vFCPST = valor("vFCPST");
    icms.vBCFCPSTRet = valor("vBCFCPSTRet");
    icms.pFCPSTRet = valor("pFCPSTRet");
    icms.vFCPSTRet = valor("vFCPSTRet");
    icms.pST = valor("pST");
    icms.pRedBCEfet = valor("pRedBCEfet");
    icms.vBCEfet = valor("vBCEfet");
    icms.pICMSEfet = valor("pICMSEfet");
    icms.vICMSEfet = valor("vICMSEfet");
    icms.vICMSSubstituto = valor("vICMSSubstituto");
    icms.vICMSSTDeson = valor("vICMSSTDeson");
    icms.motDesICMSST = codigo<TMotivoDesoneracaoICMS>("motDesICMSST");
    icms.vFCPDif = valor("vFCPDif");
    icms.vFCPEfet = valor("vFCPEfet");
    icms.pFCPDif = valor("pFCPDif");

    using enum TCSTIcms;
    // Done after the fields, since these searches move Leitor into the inner element. A CST of 10
    // inside ICMSPart becomes cstPart10 and 90 becomes cstPart90; inside ICMSST, 41 becomes
    // cstRep41 and 60 becomes cstRep60. Any other CST stays as read, and ICMSST is not looked for
    // once ICMSPart is found.
    if (existe(4, "ICMSPart")) {
        if (icms.CST == cst10)
            icms.CST = cstPart10;
        else if (icms.CST == cst90)
            icms.CST = cstPart90;
    } else if (existe(4, "ICMSST")) {
        if (icms.CST == cst41)
            icms.CST = cstRep41;
        else if (icms.CST == cst60)
            icms.CST = cstRep60;
    }
}

// The CST lives in IPITrib or IPINT; without either it follows the direction of the invoice.
void TNFeR::lerIPI(TIPI& ipi) {
    ipi.clEnq = texto("clEnq");
    ipi.CNPJProd = texto("CNPJProd");
    ipi.cSelo = texto("cSelo");
    ipi.qSelo = inteiro("qSelo");
    ipi.cEnq = texto("cEnq");
    ipi.vBC = valor("vBC");
    ipi.qUnid = valor("qUnid");
    ipi.vUnid = valor("vUnid");
    ipi.pIPI = valor("pIPI");
    ipi.vIPI = valor("vIPI");
    // The fallback needs tpNF, which LerDocumento has read through lerIde before it comes to the
    // items: tnEntrada gives ipi53, any other value ipi03.
    ipi.CST = nfe_.ide.tpNF == TTipoNFe::tnEntrada ? TCstIpi::ipi53 : TCstIpi::ipi03;
    // IPINT is searched for only when IPITrib is absent, so the CST is read from whichever of the
    // two was found, and it replaces the fallback.
    if (existe(4, "IPITrib") || existe(4, "IPINT")) ipi.CST = codigo<TCstIpi>("CST");
}

void TNFeR::lerPisCofins(TImposto& imposto) {
    if (existe(3, "PIS")) {
        imposto.PIS.CST = codigo<TCstPis>("CST");
        imposto.PIS.vBC = valor("vBC");
        imposto.PIS.pPIS = valor("pPIS");
        imposto.PIS.vPIS = valor("vPIS");
        imposto.PIS.qBCProd = valor("qBCProd");
        imposto.PIS.vAliqProd = valor("vAliqProd");
    }
    // A group of its own beside PIS, not a part of it: it is searched for again at level 3, and
    // either can be present without the other. COFINS and COFINSST below follow the same pattern.
    if (existe(3, "PISST")) {
        imposto.PISST.vBC = valor("vBC");
        imposto.PISST.pPIS = valor("pPIS");
        imposto.PISST.qBCProd = valor("qBCProd");
        imposto.PISST.vAliqProd = valor("vAliqProd");
        imposto.PISST.vPIS = valor("vPIS");
        imposto.PISST.indSomaPISST = codigo<TIndSomaPISST>("indSomaPISST");
    }
    if (existe(3, "COFINS")) {
        imposto.COFINS.CST = codigo<TCstCofins>("CST");
        imposto.COFINS.vBC = valor("vBC");
        imposto.COFINS.pCOFINS = valor("pCOFINS");
        imposto.COFINS.vCOFINS = valor("vCOFINS");
        imposto.COFINS.qBCProd = valor("qBCProd");
        imposto.COFINS.vAliqProd = valor("vAliqProd");
    }
    if (existe(3, "COFINSST")) {
        imposto.COFINSST.vBC = valor("vBC");
        imposto.COFINSST.pCOFINS = valor("pCOFINS");
        imposto.COFINSST.qBCProd = valor("qBCProd");
        imposto.COFINSST.vAliqProd = valor("vAliqProd");
        imposto.COFINSST.vCOFINS = valor("vCOFINS");
        imposto.COFINSST.indSomaCOFINSST = codigo<TIndSomaCOFINSST>("indSomaCOFINSST");
    }
}

void TNFeR::lerISSQN(TISSQN& issqn) {
    issqn.vBC = valor("vBC");
    issqn.vAliq = valor("vAliq");
    issqn.vISSQN = valor("vISSQN");
    issqn.cMunFG = inteiro("cMunFG");
    issqn.cListServ = texto("cListServ");
    issqn.cSitTrib = codigo<TISSQNcSitTrib>("cSitTrib");
    issqn.vDeducao = valor("vDeducao");
    issqn.vOutro = valor("vOutro");
    issqn.vDescIncond = valor("vDescIncond");
    issqn.vDescCond = valor("vDescCond");
    issqn.indISSRet = codigo<TindISSRet>("indISSRet");
    issqn.vISSRet = valor("vISSRet");
    issqn.indISS = codigo<TindISS>("indISS");
    issqn.cServico = texto("cServico");
    issqn.cMun = inteiro("cMun");
    issqn.cPais = inteiro("cPais");
    issqn.nProcesso = texto("nProcesso");
    issqn.indIncentivo = codigo<TindIncentivo>("indIncentivo");
}

void TNFeR::lerICMSUFDest(TICMSUFDest& difal) {
    difal.vBCUFDest = valor("vBCUFDest");
    difal.vBCFCPUFDest = valor("vBCFCPUFDest");
    difal.pFCPUFDest = valor("pFCPUFDest");
    difal.pICMSUFDest = valor("pICMSUFDest");
    difal.pICMSInter = valor("pICMSInter");
    difal.pICMSInterPart = valor("pICMSInterPart");
    difal.vFCPUFDest = valor("vFCPUFDest");
    difal.vICMSUFDest = valor("vICMSUFDest");
    difal.vICMSUFRemet = valor("vICMSUFRemet");
}

void TNFeR::lerImpostoDevol(TDetCollectionItem& det) {
    // Must come before the search for IPI, which makes that inner group current. Level 2 is
    // impostoDevol by now, so the IPI found here is the returned one and not the IPI of imposto;
    // without it vIPIDevol is left untouched.
    det.pDevol = valor("pDevol");
    if (existe(3, "IPI")) det.vIPIDevol = valor("vIPIDevol");
}

} // namespace gondar::nfe
