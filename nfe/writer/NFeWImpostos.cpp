// The taxes of one item: ICMS by CST or CSOSN, IPI, II or ISSQN, PIS, COFINS and the interstate share.
#include "nfe/writer/NFeW.h"

namespace gondar::nfe {

using enum TpcnTipoCampo;

namespace {

bool algum(std::initializer_list<Currency> valores) {
    for (const Currency v : valores)
        if (v > Currency()) return true;
    return false;
}

} // namespace

void TNFeW::gerarImposto(const TDetCollectionItem& det) {
    const auto& imposto = det.imposto;
    Gerador.wGrupo("imposto", "M01");
    campo(tcDe2, "M02", "vTotTrib", 1, 15, 0, imposto.vTotTrib, "Valor aproximado dos tributos");
    const auto& issqn = imposto.ISSQN;
    const bool servico = !issqn.cListServ.empty() || issqn.vBC > Currency() || issqn.vISSQN > Currency();
    if (servico) {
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
    if (imposto.ICMSUFDest.pICMSInterPart > Currency()) gerarICMSUFDest(imposto.ICMSUFDest);
    Gerador.wGrupo("/imposto");
}

void TNFeW::gerarICMS(const TICMS& icms) {
    const TCRT crt = NFe.emit.CRT;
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
    if (comReducao) campo(taxa(), "N14", "pRedBC", 1, 5, 1, icms.pRedBC, "Percentual da redução de BC");
    campo(tcDe2, "N15", "vBC", 1, 15, 1, icms.vBC, "Valor da BC do ICMS");
    campo(taxa(), "N16", "pICMS", 1, 5, 1, icms.pICMS, "Alíquota do imposto");
    campo(tcDe2, "N17", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
}

void TNFeW::gerarICMSST(const TICMS& icms) {
    codigo("N18", "modBCST", 1, icms.modBCST);
    campo(taxa(), "N19", "pMVAST", 1, 5, 0, icms.pMVAST, "Percentual da margem de valor adicionado do ICMS ST");
    campo(taxa(), "N20", "pRedBCST", 1, 5, 0, icms.pRedBCST, "Percentual da redução de BC do ICMS ST");
    campo(tcDe2, "N21", "vBCST", 1, 15, 1, icms.vBCST, "Valor da BC do ICMS ST");
    campo(taxa(), "N22", "pICMSST", 1, 5, 1, icms.pICMSST, "Alíquota do imposto do ICMS ST");
    campo(tcDe2, "N23", "vICMSST", 1, 15, 1, icms.vICMSST, "Valor do ICMS ST");
}

void TNFeW::gerarFCP(const TICMS& icms) {
    if (!algum({icms.vBCFCP, icms.pFCP, icms.vFCP})) return;
    campo(tcDe2, "N17a", "vBCFCP", 1, 15, 1, icms.vBCFCP, "Valor da base de cálculo do FCP");
    campo(taxa(), "N17b", "pFCP", 1, 5, 1, icms.pFCP, "Percentual do FCP");
    campo(tcDe2, "N17c", "vFCP", 1, 15, 1, icms.vFCP, "Valor do FCP");
}

void TNFeW::gerarFCPST(const TICMS& icms) {
    if (!algum({icms.vBCFCPST, icms.pFCPST, icms.vFCPST})) return;
    campo(tcDe2, "N23a", "vBCFCPST", 1, 15, 1, icms.vBCFCPST, "Valor da base de cálculo do FCP ST");
    campo(taxa(), "N23b", "pFCPST", 1, 5, 1, icms.pFCPST, "Percentual do FCP ST");
    campo(tcDe2, "N23d", "vFCPST", 1, 15, 1, icms.vFCPST, "Valor do FCP ST");
}

void TNFeW::gerarFCPSTRet(const TICMS& icms) {
    if (!algum({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet})) return;
    campo(tcDe2, "N27a", "vBCFCPSTRet", 1, 15, 1, icms.vBCFCPSTRet, "Valor da BC do FCP retido anteriormente");
    campo(taxa(), "N27b", "pFCPSTRet", 1, 5, 1, icms.pFCPSTRet, "Percentual do FCP retido anteriormente");
    campo(tcDe2, "N27d", "vFCPSTRet", 1, 15, 1, icms.vFCPSTRet, "Valor do FCP retido anteriormente");
}

void TNFeW::gerarSTRetido(const TICMS& icms) {
    if (!algum({icms.vBCSTRet, icms.pST, icms.vICMSSubstituto, icms.vICMSSTRet})) return;
    campo(tcDe2, "N26", "vBCSTRet", 1, 15, 1, icms.vBCSTRet, "Valor da BC do ICMS ST retido");
    campo(taxa(), "N26a", "pST", 1, 5, 1, icms.pST, "Alíquota suportada pelo consumidor final");
    campo(tcDe2, "N26b", "vICMSSubstituto", 1, 15, 0, icms.vICMSSubstituto, "Valor do ICMS do substituto");
    campo(tcDe2, "N27", "vICMSSTRet", 1, 15, 1, icms.vICMSSTRet, "Valor do ICMS ST retido");
}

void TNFeW::gerarEfetivo(const TICMS& icms) {
    if (!algum({icms.pRedBCEfet, icms.vBCEfet, icms.pICMSEfet, icms.vICMSEfet})) return;
    campo(taxa(), "N34", "pRedBCEfet", 1, 5, 1, icms.pRedBCEfet, "Percentual de redução da BC efetiva");
    campo(tcDe2, "N35", "vBCEfet", 1, 15, 1, icms.vBCEfet, "Valor da BC efetiva");
    campo(taxa(), "N36", "pICMSEfet", 1, 5, 1, icms.pICMSEfet, "Alíquota do ICMS efetiva");
    campo(tcDe2, "N37", "vICMSEfet", 1, 15, 1, icms.vICMSEfet, "Valor do ICMS efetivo");
}

void TNFeW::gerarDesoneracao(const TICMS& icms) {
    if (icms.vICMSDeson <= Currency()) return;
    campo(tcDe2, "N28a", "vICMSDeson", 1, 15, 1, icms.vICMSDeson, "Valor do ICMS desonerado");
    codigo("N28", "motDesICMS", 1, icms.motDesICMS);
}

void TNFeW::gerarDesoneracaoST(const TICMS& icms) {
    if (icms.vICMSSTDeson <= Currency()) return;
    campo(tcDe2, "N33a", "vICMSSTDeson", 1, 15, 1, icms.vICMSSTDeson, "Valor do ICMS ST desonerado");
    codigo("N33b", "motDesICMSST", 1, icms.motDesICMSST);
}

void TNFeW::gerarICMSCST(const TICMS& icms) {
    using enum TCSTIcms;
    const TCSTIcms cst = icms.CST;
    std::string nome = "ICMS" + std::string(enumToCode(cst));
    std::string_view codigoCST = enumToCode(cst);
    if (cst == cstPart10 || cst == cstPart90) {
        nome = "ICMSPart";
        codigoCST = cst == cstPart10 ? "10" : "90";
    } else if (cst == cstRep41 || cst == cstRep60) {
        nome = "ICMSST";
        codigoCST = cst == cstRep41 ? "41" : "60";
    } else if (cst == cst41 || cst == cst50) {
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
        if (algum({icms.pFCP, icms.vFCP})) {
            campo(taxa(), "N17b", "pFCP", 1, 5, 1, icms.pFCP, "Percentual do FCP");
            campo(tcDe2, "N17c", "vFCP", 1, 15, 1, icms.vFCP, "Valor do FCP");
        }
        break;
    case cst10:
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
        gerarICMSST(icms);
        gerarFCPST(icms);
        gerarDesoneracao(icms);
        break;
    case cst40:
    case cst41:
    case cst50:
        gerarDesoneracao(icms);
        break;
    case cst51:
        codigo("N13", "modBC", 1, icms.modBC);
        campo(taxa(), "N14", "pRedBC", 1, 5, 0, icms.pRedBC, "Percentual da redução de BC");
        campo(tcDe2, "N15", "vBC", 1, 15, 0, icms.vBC, "Valor da BC do ICMS");
        campo(taxa(), "N16", "pICMS", 1, 5, 0, icms.pICMS, "Alíquota do imposto");
        campo(tcDe2, "N16a", "vICMSOp", 1, 15, 0, icms.vICMSOp, "Valor do ICMS da operação");
        campo(taxa(), "N16b", "pDif", 1, 5, 0, icms.pDif, "Percentual do diferimento");
        campo(tcDe2, "N16c", "vICMSDif", 1, 15, 0, icms.vICMSDif, "Valor do ICMS diferido");
        campo(tcDe2, "N17", "vICMS", 1, 15, 0, icms.vICMS, "Valor do ICMS");
        gerarFCP(icms);
        if (algum({icms.pFCPDif, icms.vFCPDif, icms.vFCPEfet})) {
            campo(taxa(), "N17d", "pFCPDif", 1, 5, 1, icms.pFCPDif, "Percentual do diferimento do FCP");
            campo(tcDe2, "N17e", "vFCPDif", 1, 15, 1, icms.vFCPDif, "Valor do FCP diferido");
            campo(tcDe2, "N17f", "vFCPEfet", 1, 15, 0, icms.vFCPEfet, "Valor efetivo do FCP");
        }
        break;
    case cst60:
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
        if (algum({icms.vBC, icms.pICMS, icms.vICMS, icms.pRedBC})) {
            codigo("N13", "modBC", 1, icms.modBC);
            campo(tcDe2, "N15", "vBC", 1, 15, 1, icms.vBC, "Valor da BC do ICMS");
            campo(taxa(), "N14", "pRedBC", 1, 5, 0, icms.pRedBC, "Percentual da redução de BC");
            campo(taxa(), "N16", "pICMS", 1, 5, 1, icms.pICMS, "Alíquota do imposto");
            campo(tcDe2, "N17", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
            gerarFCP(icms);
        }
        if (algum({icms.vBCST, icms.pICMSST, icms.vICMSST, icms.pMVAST, icms.pRedBCST})) {
            gerarICMSST(icms);
            gerarFCPST(icms);
        }
        gerarDesoneracao(icms);
        gerarDesoneracaoST(icms);
        break;
    }
    Gerador.wGrupo("/" + nome);
}

void TNFeW::gerarICMSCSOSN(const TICMS& icms) {
    using enum TCSOSNIcms;
    const TCSOSNIcms csosn = icms.CSOSN;
    std::string nome = "ICMSSN" + std::string(enumToCode(csosn));
    if (csosn == csosn103 || csosn == csosn300 || csosn == csosn400) nome = "ICMSSN102";
    if (csosn == csosn203) nome = "ICMSSN202";
    Gerador.wGrupo(nome, "N10c");
    codigo("N11", "orig", 1, icms.orig);
    campo(tcStr, "N12a", "CSOSN", 3, 3, 1, std::string(enumToCode(csosn)), "Código de situação da operação");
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
        if (algum({icms.vBC, icms.pICMS, icms.vICMS, icms.pRedBC})) {
            codigo("N13", "modBC", 1, icms.modBC);
            campo(tcDe2, "N15", "vBC", 1, 15, 1, icms.vBC, "Valor da BC do ICMS");
            campo(taxa(), "N14", "pRedBC", 1, 5, 0, icms.pRedBC, "Percentual da redução de BC");
            campo(taxa(), "N16", "pICMS", 1, 5, 1, icms.pICMS, "Alíquota do imposto");
            campo(tcDe2, "N17", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
        }
        if (algum({icms.vBCST, icms.pICMSST, icms.vICMSST, icms.pMVAST, icms.pRedBCST})) {
            gerarICMSST(icms);
            gerarFCPST(icms);
        }
        if (algum({icms.pCredSN, icms.vCredICMSSN})) credito();
        break;
    default:
        break;
    }
    Gerador.wGrupo("/" + nome);
}

void TNFeW::gerarIPI(const TIPI& ipi) {
    const bool semDados =
        ipi.cEnq.empty() && ipi.CST == TCstIpi::ipi00 && !algum({ipi.vBC, ipi.qUnid, ipi.vUnid, ipi.pIPI, ipi.vIPI});
    if (semDados) return;
    using enum TCstIpi;
    const bool tributado = ipi.CST == ipi00 || ipi.CST == ipi49 || ipi.CST == ipi50 || ipi.CST == ipi99;
    if (!tributado && !GerarTagIPIparaNaoTributado) return;
    Gerador.wGrupo("IPI", "O01");
    if (layoutAnterior(4.00)) campo(tcStr, "O02", "clEnq", 1, 5, 0, ipi.clEnq, "Classe de enquadramento");
    campo(tcStr, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd, "CNPJ do produtor");
    campo(tcStr, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo de controle");
    campo(tcInt, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle");
    campo(tcStr, "O06", "cEnq", 3, 3, 1, ipi.cEnq.empty() ? std::string("999") : ipi.cEnq, "Código de enquadramento");
    if (tributado) {
        Gerador.wGrupo("IPITrib", "O07");
        codigo("O09", "CST", 1, ipi.CST);
        if (algum({ipi.qUnid, ipi.vUnid})) {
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
    if (!algum({ii.vBC, ii.vDespAdu, ii.vII, ii.vIOF}) && !cfop.starts_with('3')) return;
    Gerador.wGrupo("II", "P01");
    campo(tcDe2, "P02", "vBC", 1, 15, 1, ii.vBC, "Valor da BC do imposto de importação");
    campo(tcDe2, "P03", "vDespAdu", 1, 15, 1, ii.vDespAdu, "Valor das despesas aduaneiras");
    campo(tcDe2, "P04", "vII", 1, 15, 1, ii.vII, "Valor do imposto de importação");
    campo(tcDe2, "P05", "vIOF", 1, 15, 1, ii.vIOF, "Valor do IOF");
    Gerador.wGrupo("/II");
}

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

void TNFeW::gerarPIS(const TPIS& pis) {
    using enum TCstPis;
    const TCstPis cst = pis.CST;
    Gerador.wGrupo("PIS", "Q01");
    const auto cstCampo = [this, cst] { codigo("Q06", "CST", 1, cst); };
    if (cst == pis01 || cst == pis02) {
        Gerador.wGrupo("PISAliq", "Q02");
        cstCampo();
        campo(tcDe2, "Q07", "vBC", 1, 15, 1, pis.vBC, "Valor da BC do PIS");
        campo(taxa(), "Q08", "pPIS", 1, 5, 1, pis.pPIS, "Alíquota do PIS (em percentual)");
        campo(tcDe2, "Q09", "vPIS", 1, 15, 1, pis.vPIS, "Valor do PIS");
        Gerador.wGrupo("/PISAliq");
    } else if (cst == pis03) {
        Gerador.wGrupo("PISQtde", "Q03");
        cstCampo();
        campo(tcDe4, "Q10", "qBCProd", 1, 16, 1, pis.qBCProd, "Quantidade vendida");
        campo(tcDe4, "Q11", "vAliqProd", 1, 15, 1, pis.vAliqProd, "Alíquota do PIS (em reais)");
        campo(tcDe2, "Q09", "vPIS", 1, 15, 1, pis.vPIS, "Valor do PIS");
        Gerador.wGrupo("/PISQtde");
    } else if (cst == pis04 || cst == pis05 || cst == pis06 || cst == pis07 || cst == pis08 || cst == pis09) {
        Gerador.wGrupo("PISNT", "Q04");
        cstCampo();
        Gerador.wGrupo("/PISNT");
    } else {
        Gerador.wGrupo("PISOutr", "Q05");
        cstCampo();
        if (algum({pis.qBCProd, pis.vAliqProd})) {
            campo(tcDe4, "Q10", "qBCProd", 1, 16, 1, pis.qBCProd, "Quantidade vendida");
            campo(tcDe4, "Q11", "vAliqProd", 1, 15, 1, pis.vAliqProd, "Alíquota do PIS (em reais)");
        } else {
            campo(tcDe2, "Q07", "vBC", 1, 15, 1, pis.vBC, "Valor da BC do PIS");
            campo(taxa(), "Q08", "pPIS", 1, 5, 1, pis.pPIS, "Alíquota do PIS (em percentual)");
        }
        campo(tcDe2, "Q09", "vPIS", 1, 15, 1, pis.vPIS, "Valor do PIS");
        Gerador.wGrupo("/PISOutr");
    }
    Gerador.wGrupo("/PIS");
}

void TNFeW::gerarPISST(const TPISST& st) {
    if (!algum({st.vBC, st.pPIS, st.qBCProd, st.vAliqProd, st.vPIS})) return;
    Gerador.wGrupo("PISST", "R01");
    if (algum({st.qBCProd, st.vAliqProd})) {
        campo(tcDe4, "R04", "qBCProd", 1, 16, 1, st.qBCProd, "Quantidade vendida");
        campo(tcDe4, "R05", "vAliqProd", 1, 15, 1, st.vAliqProd, "Alíquota do PIS ST (em reais)");
    } else {
        campo(tcDe2, "R02", "vBC", 1, 15, 1, st.vBC, "Valor da BC do PIS ST");
        campo(taxa(), "R03", "pPIS", 1, 5, 1, st.pPIS, "Alíquota do PIS ST (em percentual)");
    }
    campo(tcDe2, "R06", "vPIS", 1, 15, 1, st.vPIS, "Valor do PIS ST");
    if (!enumToCode(st.indSomaPISST).empty()) codigo("R07", "indSomaPISST", 1, st.indSomaPISST);
    Gerador.wGrupo("/PISST");
}

void TNFeW::gerarCOFINS(const TCOFINS& cofins) {
    using enum TCstCofins;
    const TCstCofins cst = cofins.CST;
    Gerador.wGrupo("COFINS", "S01");
    const auto cstCampo = [this, cst] { codigo("S06", "CST", 1, cst); };
    if (cst == cof01 || cst == cof02) {
        Gerador.wGrupo("COFINSAliq", "S02");
        cstCampo();
        campo(tcDe2, "S07", "vBC", 1, 15, 1, cofins.vBC, "Valor da BC da COFINS");
        campo(taxa(), "S08", "pCOFINS", 1, 5, 1, cofins.pCOFINS, "Alíquota da COFINS (em percentual)");
        campo(tcDe2, "S11", "vCOFINS", 1, 15, 1, cofins.vCOFINS, "Valor da COFINS");
        Gerador.wGrupo("/COFINSAliq");
    } else if (cst == cof03) {
        Gerador.wGrupo("COFINSQtde", "S03");
        cstCampo();
        campo(tcDe4, "S09", "qBCProd", 1, 16, 1, cofins.qBCProd, "Quantidade vendida");
        campo(tcDe4, "S10", "vAliqProd", 1, 15, 1, cofins.vAliqProd, "Alíquota da COFINS (em reais)");
        campo(tcDe2, "S11", "vCOFINS", 1, 15, 1, cofins.vCOFINS, "Valor da COFINS");
        Gerador.wGrupo("/COFINSQtde");
    } else if (cst == cof04 || cst == cof05 || cst == cof06 || cst == cof07 || cst == cof08 || cst == cof09) {
        Gerador.wGrupo("COFINSNT", "S04");
        cstCampo();
        Gerador.wGrupo("/COFINSNT");
    } else {
        Gerador.wGrupo("COFINSOutr", "S05");
        cstCampo();
        if (algum({cofins.qBCProd, cofins.vAliqProd})) {
            campo(tcDe4, "S09", "qBCProd", 1, 16, 1, cofins.qBCProd, "Quantidade vendida");
            campo(tcDe4, "S10", "vAliqProd", 1, 15, 1, cofins.vAliqProd, "Alíquota da COFINS (em reais)");
        } else {
            campo(tcDe2, "S07", "vBC", 1, 15, 1, cofins.vBC, "Valor da BC da COFINS");
            campo(taxa(), "S08", "pCOFINS", 1, 5, 1, cofins.pCOFINS, "Alíquota da COFINS (em percentual)");
        }
        campo(tcDe2, "S11", "vCOFINS", 1, 15, 1, cofins.vCOFINS, "Valor da COFINS");
        Gerador.wGrupo("/COFINSOutr");
    }
    Gerador.wGrupo("/COFINS");
}

void TNFeW::gerarCOFINSST(const TCOFINSST& st) {
    if (!algum({st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS})) return;
    Gerador.wGrupo("COFINSST", "T01");
    if (algum({st.qBCProd, st.vAliqProd})) {
        campo(tcDe4, "T04", "qBCProd", 1, 16, 1, st.qBCProd, "Quantidade vendida");
        campo(tcDe4, "T05", "vAliqProd", 1, 15, 1, st.vAliqProd, "Alíquota da COFINS ST (em reais)");
    } else {
        campo(tcDe2, "T02", "vBC", 1, 15, 1, st.vBC, "Valor da BC da COFINS ST");
        campo(taxa(), "T03", "pCOFINS", 1, 5, 1, st.pCOFINS, "Alíquota da COFINS ST (em percentual)");
    }
    campo(tcDe2, "T06", "vCOFINS", 1, 15, 1, st.vCOFINS, "Valor da COFINS ST");
    if (!enumToCode(st.indSomaCOFINSST).empty()) codigo("T07", "indSomaCOFINSST", 1, st.indSomaCOFINSST);
    Gerador.wGrupo("/COFINSST");
}

void TNFeW::gerarICMSUFDest(const TICMSUFDest& difal) {
    Gerador.wGrupo("ICMSUFDest", "NA01");
    campo(tcDe2, "NA03", "vBCUFDest", 1, 15, 1, difal.vBCUFDest, "Valor da BC do ICMS na UF de destino");
    campo(tcDe2, "NA04", "vBCFCPUFDest", 1, 15, 0, difal.vBCFCPUFDest, "Valor da BC do FCP na UF de destino");
    campo(taxa(), "NA05", "pFCPUFDest", 1, 5, 0, difal.pFCPUFDest, "Percentual do FCP na UF de destino");
    campo(taxa(), "NA07", "pICMSUFDest", 1, 5, 1, difal.pICMSUFDest, "Alíquota interna da UF de destino");
    campo(tcDe2, "NA09", "pICMSInter", 1, 5, 1, difal.pICMSInter, "Alíquota interestadual");
    campo(taxa(), "NA11", "pICMSInterPart", 1, 5, 1, difal.pICMSInterPart, "Percentual de partilha");
    campo(tcDe2, "NA13", "vFCPUFDest", 1, 15, 0, difal.vFCPUFDest, "Valor do FCP da UF de destino");
    campo(tcDe2, "NA15", "vICMSUFDest", 1, 15, 1, difal.vICMSUFDest, "Valor do ICMS da UF de destino");
    campo(tcDe2, "NA17", "vICMSUFRemet", 1, 15, 1, difal.vICMSUFRemet, "Valor do ICMS da UF do remetente");
    Gerador.wGrupo("/ICMSUFDest");
}

} // namespace gondar::nfe
