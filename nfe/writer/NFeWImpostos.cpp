// The taxes of one item: ICMS by CST or CSOSN, IPI, II or ISSQN, PIS, COFINS and the interstate share.
#include "nfe/writer/NFeW.h"

namespace gondar::nfe {

using enum TpcnTipoCampo;

// Writes the imposto group of one item. gerarImposto first decides between goods and service, then
// calls the tax writers in a fixed order. ICMS goes by the issuer's regime to the CST or the CSOSN
// writer, and both put their groups together from the same small blocks: own base, ST, FCP,
// retained, effective and relief. PIS and COFINS share one writer, fed by a table of names and
// ids. No tax is calculated: amounts go out as the record holds them, and the tests for values
// above zero only decide which blocks appear.
void TNFeW::gerarImposto(const TDetCollectionItem& det) {
    const auto& imposto = det.imposto;
    Gerador.wGrupo("imposto", "M01");
    campo(tcDe2, "M02", "vTotTrib", 1, 15, 0, imposto.vTotTrib, "Valor aproximado dos tributos");
    const auto& issqn = imposto.ISSQN;
    // Any one of the three values makes the item a service. Its ICMS and import tax are then
    // passed over, even when filled.
    const bool servico = !issqn.cListServ.empty() || issqn.vBC > Currency() || issqn.vISSQN > Currency();
    if (servico) {
        // The place of IPI depends on the kind of item: ahead of ISSQN for a service, between ICMS
        // and II for goods.
        gerarIPI(imposto.IPI);
        gerarISSQN(issqn);
    } else {
        gerarICMS(imposto.ICMS);
        gerarIPI(imposto.IPI);
        gerarII(imposto, det.prod.CFOP);
    }
    gerarPIS(imposto.PIS);
    gerarPISST(imposto.PISST);
    gerarCOFINS(imposto.COFINS);
    gerarCOFINSST(imposto.COFINSST);
    // The share percentage alone decides: the other values of the group do not bring it out while
    // pICMSInterPart is zero.
    if (imposto.ICMSUFDest.pICMSInterPart > Currency()) gerarICMSUFDest(imposto.ICMSUFDest);
    gerarReformaImposto(imposto);
    Gerador.wGrupo("/imposto");
}

void TNFeW::gerarICMS(const TICMS& icms) {
    const TCRT crt = NFe.emit.CRT;
    // These two regimes use CSOSN and the others CST. The emptiness test below looks only at the
    // code in use, so an item of another regime that has just a CSOSN gets no ICMS group.
    const bool simples = crt == TCRT::crtSimplesNacional || crt == TCRT::crtMEI;
    if (simples ? icms.CSOSN == TCSOSNIcms::csosnVazio : icms.CST == TCSTIcms::cstVazio) return;
    Gerador.wGrupo("ICMS", "N01");
    if (simples)
        gerarICMSCSOSN(icms);
    else
        gerarICMSCST(icms);
    Gerador.wGrupo("/ICMS");
}

// modBC, vBC, pRedBC where it goes, pICMS and vICMS.
void TNFeW::gerarICMSBase(const TICMS& icms, bool comReducao) {
    codigo("N13", "modBC", 1, icms.modBC);
    // The reduction comes before vBC here. Part of the groups want it after vBC, so they write
    // these lines themselves instead of passing true.
    if (comReducao) campo(taxa(), "N14", "pRedBC", 1, 5, 1, icms.pRedBC, "Percentual da redução de BC");
    campo(tcDe2, "N15", "vBC", 1, 15, 1, icms.vBC, "Valor da BC do ICMS");
    campo(taxa(), "N16", "pICMS", 1, 5, 1, icms.pICMS, "Alíquota do imposto");
    campo(tcDe2, "N17", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
}

// The margin and the reduction are optional; the other values are passed as mandatory. Callers
// whose ST part may be absent must test for it first.
void TNFeW::gerarICMSST(const TICMS& icms) {
    codigo("N18", "modBCST", 1, icms.modBCST);
    campo(taxa(), "N19", "pMVAST", 1, 5, 0, icms.pMVAST, "Percentual da margem de valor adicionado do ICMS ST");
    campo(taxa(), "N20", "pRedBCST", 1, 5, 0, icms.pRedBCST, "Percentual da redução de BC do ICMS ST");
    campo(tcDe2, "N21", "vBCST", 1, 15, 1, icms.vBCST, "Valor da BC do ICMS ST");
    campo(taxa(), "N22", "pICMSST", 1, 5, 1, icms.pICMSST, "Alíquota do imposto do ICMS ST");
    campo(tcDe2, "N23", "vICMSST", 1, 15, 1, icms.vICMSST, "Valor do ICMS ST");
}

void TNFeW::gerarFCP(const TICMS& icms) {
    // One value above zero brings out all three as mandatory. With pFCP 2 and the two amounts at
    // zero, the amounts are still passed on.
    if (!algumPositivo({icms.vBCFCP, icms.pFCP, icms.vFCP})) return;
    campo(tcDe2, "N17a", "vBCFCP", 1, 15, 1, icms.vBCFCP, "Valor da base de cálculo do FCP");
    campo(taxa(), "N17b", "pFCP", 1, 5, 1, icms.pFCP, "Percentual do FCP");
    campo(tcDe2, "N17c", "vFCP", 1, 15, 1, icms.vFCP, "Valor do FCP");
}

void TNFeW::gerarFCPST(const TICMS& icms) {
    if (!algumPositivo({icms.vBCFCPST, icms.pFCPST, icms.vFCPST})) return;
    campo(tcDe2, "N23a", "vBCFCPST", 1, 15, 1, icms.vBCFCPST, "Valor da base de cálculo do FCP ST");
    campo(taxa(), "N23b", "pFCPST", 1, 5, 1, icms.pFCPST, "Percentual do FCP ST");
    campo(tcDe2, "N23d", "vFCPST", 1, 15, 1, icms.vFCPST, "Valor do FCP ST");
}

void TNFeW::gerarFCPSTRet(const TICMS& icms) {
    if (!algumPositivo({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet})) return;
    campo(tcDe2, "N27a", "vBCFCPSTRet", 1, 15, 1, icms.vBCFCPSTRet, "Valor da BC do FCP retido anteriormente");
    campo(taxa(), "N27b", "pFCPSTRet", 1, 5, 1, icms.pFCPSTRet, "Percentual do FCP retido anteriormente");
    campo(tcDe2, "N27d", "vFCPSTRet", 1, 15, 1, icms.vFCPSTRet, "Valor do FCP retido anteriormente");
}

void TNFeW::gerarSTRetido(const TICMS& icms) {
    // vICMSSubstituto alone can open the block, though it is the one optional value in it.
    if (!algumPositivo({icms.vBCSTRet, icms.pST, icms.vICMSSubstituto, icms.vICMSSTRet})) return;
    campo(tcDe2, "N26", "vBCSTRet", 1, 15, 1, icms.vBCSTRet, "Valor da BC do ICMS ST retido");
    campo(taxa(), "N26a", "pST", 1, 5, 1, icms.pST, "Alíquota suportada pelo consumidor final");
    campo(tcDe2, "N26b", "vICMSSubstituto", 1, 15, 0, icms.vICMSSubstituto, "Valor do ICMS do substituto");
    campo(tcDe2, "N27", "vICMSSTRet", 1, 15, 1, icms.vICMSSTRet, "Valor do ICMS ST retido");
}

void TNFeW::gerarEfetivo(const TICMS& icms) {
    // Has its own test, separate from the retained tax, so either block can appear without the
    // other.
    if (!algumPositivo({icms.pRedBCEfet, icms.vBCEfet, icms.pICMSEfet, icms.vICMSEfet})) return;
    campo(taxa(), "N34", "pRedBCEfet", 1, 5, 1, icms.pRedBCEfet, "Percentual de redução da BC efetiva");
    campo(tcDe2, "N35", "vBCEfet", 1, 15, 1, icms.vBCEfet, "Valor da BC efetiva");
    campo(taxa(), "N36", "pICMSEfet", 1, 5, 1, icms.pICMSEfet, "Alíquota do ICMS efetiva");
    campo(tcDe2, "N37", "vICMSEfet", 1, 15, 1, icms.vICMSEfet, "Valor do ICMS efetivo");
}

void TNFeW::gerarDesoneracao(const TICMS& icms) {
    // The amount decides: a reason code without a positive amount writes nothing.
    if (icms.vICMSDeson <= Currency()) return;
    campo(tcDe2, "N28a", "vICMSDeson", 1, 15, 1, icms.vICMSDeson, "Valor do ICMS desonerado");
    codigo("N28", "motDesICMS", 1, icms.motDesICMS);
}

void TNFeW::gerarDesoneracaoST(const TICMS& icms) {
    if (icms.vICMSSTDeson <= Currency()) return;
    campo(tcDe2, "N33a", "vICMSSTDeson", 1, 15, 1, icms.vICMSSTDeson, "Valor do ICMS ST desonerado");
    codigo("N33b", "motDesICMSST", 1, icms.motDesICMSST);
}

// Works out two things from the CST, the name of the group and the code written inside it, then
// fills in the group as that CST requires. The two can differ, because several situations share
// one group.
void TNFeW::gerarICMSCST(const TICMS& icms) {
    using enum TCSTIcms;
    const TCSTIcms cst = icms.CST;
    // The plain case: CST 20 gives the group ICMS20 with code 20.
    std::string nome = "ICMS" + std::string(enumToCode(cst));
    std::string_view codigoCST = enumToCode(cst);
    if (cst == cstPart10 || cst == cstPart90) {
        // Sharing between states has its own group but reports the ordinary code: cstPart10
        // becomes ICMSPart with CST 10.
        nome = "ICMSPart";
        codigoCST = cst == cstPart10 ? "10" : "90";
    } else if (cst == cstRep41 || cst == cstRep60) {
        nome = "ICMSST";
        codigoCST = cst == cstRep41 ? "41" : "60";
    } else if (cst == cst41 || cst == cst50) {
        // 41 and 50 borrow the group of 40. codigoCST stays as it is, so the element inside still
        // tells them apart.
        nome = "ICMS40";
    } else if (cst == cstICMSOutraUF) {
        nome = "ICMS90";
    }
    Gerador.wGrupo(nome, "N02");
    codigo("N11", "orig", 1, icms.orig);
    campo(tcStr, "N12", "CST", 2, 2, 1, std::string(codigoCST), "Tributação do ICMS");
    switch (cst) {
    case cst00:
        gerarICMSBase(icms, false);
        // This group takes no vBCFCP, so gerarFCP cannot be used, and a filled FCP base alone does
        // not bring out the pair.
        if (algumPositivo({icms.pFCP, icms.vFCP})) {
            campo(taxa(), "N17b", "pFCP", 1, 5, 1, icms.pFCP, "Percentual do FCP");
            campo(tcDe2, "N17c", "vFCP", 1, 15, 1, icms.vFCP, "Valor do FCP");
        }
        break;
    case cst10:
        // The calls follow the order of the layout: own tax with its FCP, then ST with its FCP,
        // then the relief. Swapping them would swap the elements.
        gerarICMSBase(icms, false);
        gerarFCP(icms);
        gerarICMSST(icms);
        gerarFCPST(icms);
        gerarDesoneracaoST(icms);
        break;
    case cst20:
        codigo("N13", "modBC", 1, icms.modBC);
        campo(taxa(), "N14", "pRedBC", 1, 5, 1, icms.pRedBC, "Percentual da redução de BC");
        campo(tcDe2, "N15", "vBC", 1, 15, 1, icms.vBC, "Valor da BC do ICMS");
        campo(taxa(), "N16", "pICMS", 1, 5, 1, icms.pICMS, "Alíquota do imposto");
        campo(tcDe2, "N17", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
        gerarFCP(icms);
        gerarDesoneracao(icms);
        break;
    case cst30:
        // There is no tax of the operation itself to report here, so the group goes straight to
        // ST.
        gerarICMSST(icms);
        gerarFCPST(icms);
        gerarDesoneracao(icms);
        break;
    case cst40:
    case cst41:
    case cst50:
        // The relief is the only thing these three can add; without it the group holds just orig
        // and CST.
        gerarDesoneracao(icms);
        break;
    case cst51:
        // Only modBC is mandatory. The reduction, base, rate and amounts of the deferred tax are
        // passed as optional, so gerarICMSBase, which demands them, does not fit.
        codigo("N13", "modBC", 1, icms.modBC);
        campo(taxa(), "N14", "pRedBC", 1, 5, 0, icms.pRedBC, "Percentual da redução de BC");
        campo(tcDe2, "N15", "vBC", 1, 15, 0, icms.vBC, "Valor da BC do ICMS");
        campo(taxa(), "N16", "pICMS", 1, 5, 0, icms.pICMS, "Alíquota do imposto");
        campo(tcDe2, "N16a", "vICMSOp", 1, 15, 0, icms.vICMSOp, "Valor do ICMS da operação");
        campo(taxa(), "N16b", "pDif", 1, 5, 0, icms.pDif, "Percentual do diferimento");
        campo(tcDe2, "N16c", "vICMSDif", 1, 15, 0, icms.vICMSDif, "Valor do ICMS diferido");
        campo(tcDe2, "N17", "vICMS", 1, 15, 0, icms.vICMS, "Valor do ICMS");
        gerarFCP(icms);
        // vFCPEfet can open this block by itself; the percentage and the deferred amount then go
        // out as mandatory.
        if (algumPositivo({icms.pFCPDif, icms.vFCPDif, icms.vFCPEfet})) {
            campo(taxa(), "N17d", "pFCPDif", 1, 5, 1, icms.pFCPDif, "Percentual do diferimento do FCP");
            campo(tcDe2, "N17e", "vFCPDif", 1, 15, 1, icms.vFCPDif, "Valor do FCP diferido");
            campo(tcDe2, "N17f", "vFCPEfet", 1, 15, 0, icms.vFCPEfet, "Valor efetivo do FCP");
        }
        break;
    case cst60:
        // Each of the three blocks tests its own values, so any mix of them can appear, or none.
        gerarSTRetido(icms);
        gerarFCPSTRet(icms);
        gerarEfetivo(icms);
        break;
    case cst70:
        gerarICMSBase(icms, true);
        gerarFCP(icms);
        gerarICMSST(icms);
        gerarFCPST(icms);
        gerarDesoneracao(icms);
        gerarDesoneracaoST(icms);
        break;
    case cstPart10:
    case cstPart90:
        codigo("N13", "modBC", 1, icms.modBC);
        // vBC comes before pRedBC in this group, the reverse of gerarICMSBase.
        campo(tcDe2, "N15", "vBC", 1, 15, 1, icms.vBC, "Valor da BC do ICMS");
        campo(taxa(), "N14", "pRedBC", 1, 5, 0, icms.pRedBC, "Percentual da redução de BC");
        campo(taxa(), "N16", "pICMS", 1, 5, 1, icms.pICMS, "Alíquota do imposto");
        campo(tcDe2, "N17", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
        gerarICMSST(icms);
        gerarFCPST(icms);
        campo(taxa(), "N25", "pBCOp", 1, 5, 1, icms.pBCOp, "Percentual da BC operação própria");
        campo(tcStr, "N24", "UFST", 2, 2, 1, icms.UFST, "UF para qual é devido o ICMS ST");
        break;
    case cstRep41:
    case cstRep60:
        // Written out rather than left to gerarSTRetido, which drops the whole block when nothing
        // is above zero. Here the base and the amount are passed on even at zero, and pST is
        // optional.
        campo(tcDe2, "N26", "vBCSTRet", 1, 15, 1, icms.vBCSTRet, "Valor da BC do ICMS ST retido");
        campo(taxa(), "N26a", "pST", 1, 5, 0, icms.pST, "Alíquota suportada pelo consumidor final");
        campo(tcDe2, "N26b", "vICMSSubstituto", 1, 15, 0, icms.vICMSSubstituto, "Valor do ICMS do substituto");
        campo(tcDe2, "N27", "vICMSSTRet", 1, 15, 1, icms.vICMSSTRet, "Valor do ICMS ST retido");
        gerarFCPSTRet(icms);
        campo(tcDe2, "N31", "vBCSTDest", 1, 15, 1, icms.vBCSTDest, "Valor da BC do ICMS ST da UF destino");
        campo(tcDe2, "N32", "vICMSSTDest", 1, 15, 1, icms.vICMSSTDest, "Valor do ICMS ST da UF destino");
        gerarEfetivo(icms);
        break;
    default: // 90 and the other-state 91
        // The group has two independent halves, own tax and ST, each opened by any of its values.
        // With vBCST 150.00 and the own tax at zero, only the ST half is written. A CST added to
        // the enum without a case of its own would also land here.
        if (algumPositivo({icms.vBC, icms.pICMS, icms.vICMS, icms.pRedBC})) {
            codigo("N13", "modBC", 1, icms.modBC);
            campo(tcDe2, "N15", "vBC", 1, 15, 1, icms.vBC, "Valor da BC do ICMS");
            campo(taxa(), "N14", "pRedBC", 1, 5, 0, icms.pRedBC, "Percentual da redução de BC");
            campo(taxa(), "N16", "pICMS", 1, 5, 1, icms.pICMS, "Alíquota do imposto");
            campo(tcDe2, "N17", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
            // FCP hangs on the own-tax half: when that half is absent, a filled FCP is not written
            // either.
            gerarFCP(icms);
        }
        if (algumPositivo({icms.vBCST, icms.pICMSST, icms.vICMSST, icms.pMVAST, icms.pRedBCST})) {
            gerarICMSST(icms);
            gerarFCPST(icms);
        }
        gerarDesoneracao(icms);
        gerarDesoneracaoST(icms);
        break;
    }
    Gerador.wGrupo("/" + nome);
}

// The counterpart of gerarICMSCST for issuers under CSOSN, using the same ST, FCP ST, retained and
// effective blocks.
void TNFeW::gerarICMSCSOSN(const TICMS& icms) {
    using enum TCSOSNIcms;
    const TCSOSNIcms csosn = icms.CSOSN;
    std::string nome = "ICMSSN" + std::string(enumToCode(csosn));
    // Several codes share a group while the CSOSN element keeps the real one: 300 is written as
    // ICMSSN102 with CSOSN 300 inside.
    if (csosn == csosn103 || csosn == csosn300 || csosn == csosn400) nome = "ICMSSN102";
    if (csosn == csosn203) nome = "ICMSSN202";
    Gerador.wGrupo(nome, "N10c");
    codigo("N11", "orig", 1, icms.orig);
    campo(tcStr, "N12a", "CSOSN", 3, 3, 1, std::string(enumToCode(csosn)), "Código de situação da operação");
    // The credit pair is needed by 101, 201 and 900. The first two write it without a test, 900
    // only when one of its values is above zero.
    const auto credito = [this, &icms] {
        campo(taxa(), "N29", "pCredSN", 1, 5, 1, icms.pCredSN, "Alíquota aplicável de cálculo do crédito");
        campo(tcDe2, "N30", "vCredICMSSN", 1, 15, 1, icms.vCredICMSSN, "Valor do crédito do ICMS");
    };
    switch (csosn) {
    case csosn101:
        credito();
        break;
    case csosn201:
    case csosn202:
    case csosn203:
        // ST is mandatory for these three, so it is written without a test; 201 differs from the
        // other two by the credit that follows.
        gerarICMSST(icms);
        gerarFCPST(icms);
        if (csosn == csosn201) credito();
        break;
    case csosn500:
        gerarSTRetido(icms);
        gerarFCPSTRet(icms);
        gerarEfetivo(icms);
        break;
    case csosn900:
        // Like the two halves of CST 90, but without the FCP of the own tax and without relief.
        if (algumPositivo({icms.vBC, icms.pICMS, icms.vICMS, icms.pRedBC})) {
            codigo("N13", "modBC", 1, icms.modBC);
            campo(tcDe2, "N15", "vBC", 1, 15, 1, icms.vBC, "Valor da BC do ICMS");
            campo(taxa(), "N14", "pRedBC", 1, 5, 0, icms.pRedBC, "Percentual da redução de BC");
            campo(taxa(), "N16", "pICMS", 1, 5, 1, icms.pICMS, "Alíquota do imposto");
            campo(tcDe2, "N17", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
        }
        if (algumPositivo({icms.vBCST, icms.pICMSST, icms.vICMSST, icms.pMVAST, icms.pRedBCST})) {
            gerarICMSST(icms);
            gerarFCPST(icms);
        }
        if (algumPositivo({icms.pCredSN, icms.vCredICMSSN})) credito();
        break;
    default:
        // 103, 300 and 400 end up here: orig and CSOSN are all they carry.
        break;
    }
    Gerador.wGrupo("/" + nome);
}

void TNFeW::gerarIPI(const TIPI& ipi) {
    // CST 00 with no cEnq and no value above zero is taken as an item without IPI data. Filling
    // cEnq, or using another CST, is enough to have the group considered.
    const bool semDados =
        ipi.cEnq.empty() && ipi.CST == TCstIpi::ipi00 && !algumPositivo({ipi.vBC, ipi.qUnid, ipi.vUnid, ipi.pIPI, ipi.vIPI});
    if (semDados) return;
    using enum TCstIpi;
    // These four codes go into IPITrib, the others into IPINT.
    const bool tributado = ipi.CST == ipi00 || ipi.CST == ipi49 || ipi.CST == ipi50 || ipi.CST == ipi99;
    // With the option off, an untaxed item loses the whole IPI group, cEnq and seal data included,
    // not just IPINT.
    if (!tributado && !Opcoes.GerarTagIPIparaNaoTributado) return;
    Gerador.wGrupo("IPI", "O01");
    if (layoutAnterior(4.00)) campo(tcStr, "O02", "clEnq", 1, 5, 0, ipi.clEnq, "Classe de enquadramento");
    campo(tcStr, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd, "CNPJ do produtor");
    campo(tcStr, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo de controle");
    campo(tcInt, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle");
    // cEnq is mandatory in the group, so 999 stands in when the record has none.
    campo(tcStr, "O06", "cEnq", 3, 3, 1, ipi.cEnq.empty() ? std::string("999") : ipi.cEnq, "Código de enquadramento");
    if (tributado) {
        Gerador.wGrupo("IPITrib", "O07");
        codigo("O09", "CST", 1, ipi.CST);
        // The tax goes either by quantity or by percentage, never both. With qUnid 10 and vUnid
        // 0.50 the quantity pair is written, and vBC and pIPI are left out even if filled.
        if (algumPositivo({ipi.qUnid, ipi.vUnid})) {
            campo(tcDe4, "O11", "qUnid", 1, 16, 1, ipi.qUnid, "Quantidade total na unidade padrão");
            campo(tcDe4, "O12", "vUnid", 1, 15, 1, ipi.vUnid, "Valor por unidade tributável");
        } else {
            campo(tcDe2, "O10", "vBC", 1, 15, 1, ipi.vBC, "Valor da BC do IPI");
            campo(taxa(), "O13", "pIPI", 1, 5, 1, ipi.pIPI, "Alíquota do IPI");
        }
        campo(tcDe2, "O14", "vIPI", 1, 15, 1, ipi.vIPI, "Valor do IPI");
        Gerador.wGrupo("/IPITrib");
    } else {
        Gerador.wGrupo("IPINT", "O08");
        codigo("O09", "CST", 1, ipi.CST);
        Gerador.wGrupo("/IPINT");
    }
    Gerador.wGrupo("/IPI");
}

void TNFeW::gerarII(const TImposto& imposto, const std::string& cfop) {
    const auto& ii = imposto.II;
    // A CFOP beginning with 3, the series for entries from abroad, calls for the group even
    // without amounts: 3102 with the four values at zero still gets II.
    if (!algumPositivo({ii.vBC, ii.vDespAdu, ii.vII, ii.vIOF}) && !cfop.starts_with('3')) return;
    Gerador.wGrupo("II", "P01");
    campo(tcDe2, "P02", "vBC", 1, 15, 1, ii.vBC, "Valor da BC do imposto de importação");
    campo(tcDe2, "P03", "vDespAdu", 1, 15, 1, ii.vDespAdu, "Valor das despesas aduaneiras");
    campo(tcDe2, "P04", "vII", 1, 15, 1, ii.vII, "Valor do imposto de importação");
    campo(tcDe2, "P05", "vIOF", 1, 15, 1, ii.vIOF, "Valor do IOF");
    Gerador.wGrupo("/II");
}

// Makes no test of its own: gerarImposto calls it only after finding the item to be a service.
void TNFeW::gerarISSQN(const TISSQN& issqn) {
    Gerador.wGrupo("ISSQN", "U01");
    campo(tcDe2, "U02", "vBC", 1, 15, 1, issqn.vBC, "Valor da BC do ISSQN");
    campo(taxa(), "U03", "vAliq", 1, 5, 1, issqn.vAliq, "Alíquota do ISSQN");
    campo(tcDe2, "U04", "vISSQN", 1, 15, 1, issqn.vISSQN, "Valor do ISSQN");
    campo(tcInt, "U05", "cMunFG", 7, 7, 1, issqn.cMunFG, "Município de ocorrência do fato gerador");
    campo(tcStr, "U06", "cListServ", 5, 5, 1, issqn.cListServ, "Item da lista de serviços");
    campo(tcDe2, "U07", "vDeducao", 1, 15, 0, issqn.vDeducao, "Valor dedução para redução da BC");
    campo(tcDe2, "U08", "vOutro", 1, 15, 0, issqn.vOutro, "Valor outras retenções");
    campo(tcDe2, "U09", "vDescIncond", 1, 15, 0, issqn.vDescIncond, "Valor desconto incondicionado");
    campo(tcDe2, "U10", "vDescCond", 1, 15, 0, issqn.vDescCond, "Valor desconto condicionado");
    campo(tcDe2, "U11", "vISSRet", 1, 15, 0, issqn.vISSRet, "Valor retenção ISS");
    codigo("U12", "indISS", 1, issqn.indISS);
    campo(tcStr, "U13", "cServico", 1, 20, 0, issqn.cServico, "Código do serviço no município");
    campo(tcInt, "U14", "cMun", 7, 7, 0, issqn.cMun, "Código do município de incidência");
    campo(tcInt, "U15", "cPais", 4, 4, 0, issqn.cPais, "Código do país");
    campo(tcStr, "U16", "nProcesso", 1, 30, 0, issqn.nProcesso, "Número do processo de suspensão");
    codigo("U17", "indIncentivo", 1, issqn.indIncentivo);
    Gerador.wGrupo("/ISSQN");
}

// PIS and COFINS are written alike: only their tags, layout ids and the article in the descriptions differ.
struct TNFeW::Contribuicao {
    std::string_view nome;    // PIS, COFINS
    std::string_view artigo;  // "do PIS", "da COFINS"
    std::string_view idGrupo; // Q, S: the group's ids begin with it
    // These ids are stored whole because the numbering differs between the two taxes: the amount
    // is Q09 for PIS but S11 for COFINS, so the letter alone is not enough.
    std::string_view idValor, idQuantidade, idAliquotaProd;
    std::string_view idGrupoST, idValorST; // R, T
};

namespace {

// Filled by position, so the values must keep the order of the fields. They are all text views,
// and two swapped entries would compile unnoticed.
constexpr TNFeW::Contribuicao kPIS{"PIS", "do PIS", "Q", "Q09", "Q10", "Q11", "R", "R06"};
constexpr TNFeW::Contribuicao kCOFINS{"COFINS", "da COFINS", "S", "S11", "S09", "S10", "T", "T06"};

// Joins views into a string of its own, since + does not join two views. "Alíquota ", "do PIS" and
// " (em reais)" give "Alíquota do PIS (em reais)".
std::string juntar(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string texto(a);
    texto += b;
    texto += c;
    return texto;
}

} // namespace

void TNFeW::gerarPIS(const TPIS& pis) {
    // The braces fill ValoresContribuicao by position: base, rate, amount, quantity, rate per
    // unit. All five have the same type, so the compiler would not notice a swap here or in the
    // three calls below.
    gerarContribuicao(kPIS, enumToCode(pis.CST), {pis.vBC, pis.pPIS, pis.vPIS, pis.qBCProd, pis.vAliqProd});
}

void TNFeW::gerarCOFINS(const TCOFINS& cofins) {
    gerarContribuicao(kCOFINS, enumToCode(cofins.CST),
                      {cofins.vBC, cofins.pCOFINS, cofins.vCOFINS, cofins.qBCProd, cofins.vAliqProd});
}

void TNFeW::gerarPISST(const TPISST& st) {
    gerarContribuicaoST(kPIS, enumToCode(st.indSomaPISST), {st.vBC, st.pPIS, st.vPIS, st.qBCProd, st.vAliqProd});
}

void TNFeW::gerarCOFINSST(const TCOFINSST& st) {
    gerarContribuicaoST(kCOFINS, enumToCode(st.indSomaCOFINSST),
                        {st.vBC, st.pCOFINS, st.vCOFINS, st.qBCProd, st.vAliqProd});
}

// The CST chooses the inner group; PIS and COFINS share their code table.
void TNFeW::gerarContribuicao(const Contribuicao& c, std::string_view cst, const ValoresContribuicao& v) {
    const std::string id(c.idGrupo);
    const std::string nome(c.nome);
    Gerador.wGrupo(nome, id + "01");
    // Opens the inner group and writes its CST, but does not close it: each branch also sets fim,
    // from which the closing tag is built at the end.
    const auto grupo = [&](std::string_view sufixo, std::string_view idSufixo) {
        Gerador.wGrupo(nome + std::string(sufixo), id + std::string(idSufixo));
        campo(tcStr, id + "06", "CST", 1, 3, 1, cst);
    };
    const auto porQuantidade = [&] {
        campo(tcDe4, c.idQuantidade, "qBCProd", 1, 16, 1, v.qBCProd, "Quantidade vendida");
        campo(tcDe4, c.idAliquotaProd, "vAliqProd", 1, 15, 1, v.vAliquotaProd,
              juntar("Alíquota ", c.artigo, " (em reais)"));
    };
    const auto porPercentual = [&] {
        campo(tcDe2, id + "07", "vBC", 1, 15, 1, v.vBC, juntar("Valor da BC ", c.artigo));
        // The element name is built from the tax, pPIS or pCOFINS.
        campo(taxa(), id + "08", "p" + nome, 1, 5, 1, v.aliquota, juntar("Alíquota ", c.artigo, " (em percentual)"));
    };
    const auto valor = [&] { campo(tcDe2, c.idValor, "v" + nome, 1, 15, 1, v.valor, juntar("Valor ", c.artigo)); };
    std::string_view fim;
    if (cst == "01" || cst == "02") {
        grupo("Aliq", "02");
        porPercentual();
        valor();
        fim = "Aliq";
    } else if (cst == "03") {
        grupo("Qtde", "03");
        porQuantidade();
        valor();
        fim = "Qtde";
    } else if (cst >= "04" && cst <= "09") {
        // The codes are compared as text, which works because they have two digits: "06" falls
        // between "04" and "09", while "49" sorts after "09" and goes to the last branch. This
        // group holds the CST alone.
        grupo("NT", "04");
        fim = "NT";
    } else {
        grupo("Outr", "05");
        // Quantity wins if either of its values is above zero. With everything at zero the
        // percentage form is used, so the group still has its base and rate.
        if (algumPositivo({v.qBCProd, v.vAliquotaProd}))
            porQuantidade();
        else
            porPercentual();
        valor();
        fim = "Outr";
    }
    Gerador.wGrupo("/" + nome + std::string(fim));
    Gerador.wGrupo("/" + nome);
}

// The ST form of both taxes. It has no CST and no inner group, and it is left out when none of the
// five values is above zero.
void TNFeW::gerarContribuicaoST(const Contribuicao& c, std::string_view indSoma, const ValoresContribuicao& v) {
    if (!algumPositivo({v.vBC, v.aliquota, v.qBCProd, v.vAliquotaProd, v.valor})) return;
    const std::string id(c.idGrupoST);
    const std::string nome(c.nome);
    const std::string artigo = std::string(c.artigo) + " ST";
    Gerador.wGrupo(nome + "ST", id + "01");
    // The same choice as in gerarContribuicao: one value of the quantity pair above zero is enough
    // to leave out base and percentage.
    if (algumPositivo({v.qBCProd, v.vAliquotaProd})) {
        campo(tcDe4, id + "04", "qBCProd", 1, 16, 1, v.qBCProd, "Quantidade vendida");
        campo(tcDe4, id + "05", "vAliqProd", 1, 15, 1, v.vAliquotaProd, juntar("Alíquota ", artigo, " (em reais)"));
    } else {
        campo(tcDe2, id + "02", "vBC", 1, 15, 1, v.vBC, juntar("Valor da BC ", artigo));
        campo(taxa(), id + "03", "p" + nome, 1, 5, 1, v.aliquota, juntar("Alíquota ", artigo, " (em percentual)"));
    }
    campo(tcDe2, c.idValorST, "v" + nome, 1, 15, 1, v.valor, juntar("Valor ", artigo));
    // Written only when the record gives a code; the name comes out as indSomaPISST or
    // indSomaCOFINSST.
    if (!indSoma.empty()) campo(tcStr, id + "07", "indSoma" + nome + "ST", 1, 3, 1, indSoma);
    Gerador.wGrupo("/" + nome + "ST");
}

void TNFeW::gerarICMSUFDest(const TICMSUFDest& difal) {
    Gerador.wGrupo("ICMSUFDest", "NA01");
    campo(tcDe2, "NA03", "vBCUFDest", 1, 15, 1, difal.vBCUFDest, "Valor da BC do ICMS na UF de destino");
    campo(tcDe2, "NA04", "vBCFCPUFDest", 1, 15, 0, difal.vBCFCPUFDest, "Valor da BC do FCP na UF de destino");
    campo(taxa(), "NA05", "pFCPUFDest", 1, 5, 0, difal.pFCPUFDest, "Percentual do FCP na UF de destino");
    campo(taxa(), "NA07", "pICMSUFDest", 1, 5, 1, difal.pICMSUFDest, "Alíquota interna da UF de destino");
    // This rate has two decimals in every layout, unlike the rates around it, which follow taxa().
    campo(tcDe2, "NA09", "pICMSInter", 1, 5, 1, difal.pICMSInter, "Alíquota interestadual");
    campo(taxa(), "NA11", "pICMSInterPart", 1, 5, 1, difal.pICMSInterPart, "Percentual de partilha");
    campo(tcDe2, "NA13", "vFCPUFDest", 1, 15, 0, difal.vFCPUFDest, "Valor do FCP da UF de destino");
    campo(tcDe2, "NA15", "vICMSUFDest", 1, 15, 1, difal.vICMSUFDest, "Valor do ICMS da UF de destino");
    campo(tcDe2, "NA17", "vICMSUFRemet", 1, 15, 1, difal.vICMSUFRemet, "Valor do ICMS da UF do remetente");
    Gerador.wGrupo("/ICMSUFDest");
}

} // namespace gondar::nfe
