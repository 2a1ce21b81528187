/*
 * Pairs scoped enumerations with compile-time tables of their layout codes, which enumFromCode,
 * enumToCode and enumFirstEntry search. Reading compares whole codes from the top, ignoring ASCII
 * case, and takes the first entry when nothing matches; writing looks for the member and prefers a
 * non-empty code. The order of entries is therefore behaviour: putting another entry first changes
 * what unknown text becomes. Empty text counts as unknown too unless the table lists an empty
 * code. A member added to an enumeration needs a table entry as well, or it is written as empty
 * text and can't be read.
 */
#pragma once
// The enumerations of the NF-e layout, each with its code table in entry order (see EnumCodes.h).
#include "nfe/model/EnumCodes.h"

namespace gondar::nfe {

// Payment term of ide and detPag.
enum class TIndicadorPagamento { ipVista, ipPrazo, ipOutras, ipNenhum };
// The empty code has its own entry, so a missing indicator reads as ipNenhum, while an unlisted
// code such as "7" takes the first entry, ipVista. enumFirstEntry gives ipVista as well, not
// ipNenhum.
template <> struct EnumCodes<TIndicadorPagamento> {
    using enum TIndicadorPagamento;
    static constexpr EnumCode<TIndicadorPagamento> table[] = {
        {"0", ipVista}, {"1", ipPrazo}, {"2", ipOutras}, {"", ipNenhum}};
};

// ide/tpNF.
enum class TTipoNFe { tnEntrada, tnSaida };
// There is no entry for the empty code, so empty text reads as tnEntrada, just as an unlisted "2"
// does.
template <> struct EnumCodes<TTipoNFe> {
    using enum TTipoNFe;
    static constexpr EnumCode<TTipoNFe> table[] = {{"0", tnEntrada}, {"1", tnSaida}};
};

// ide/idDest.
enum class TDestinoOperacao { doInterna, doInterestadual, doExterior };
// Codes start at 1 but enumerator values at 0: doInterna has the value 0 and the code "1". Convert
// through the table, not with a cast.
template <> struct EnumCodes<TDestinoOperacao> {
    using enum TDestinoOperacao;
    static constexpr EnumCode<TDestinoOperacao> table[] = {{"1", doInterna}, {"2", doInterestadual}, {"3", doExterior}};
};

// ide/tpImp, the DANFe format.
enum class TTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
// Code and enumerator value coincide here, "4" being tiNFCe with the value 4. That holds only
// while new members go at the end; one inserted earlier shifts the values but not the codes.
template <> struct EnumCodes<TTipoImpressao> {
    using enum TTipoImpressao;
    static constexpr EnumCode<TTipoImpressao> table[] = {{"0", tiSemGeracao}, {"1", tiRetrato},
                                                         {"2", tiPaisagem},   {"3", tiSimplificado},
                                                         {"4", tiNFCe},       {"5", tiMsgEletronica}};
};

// ide/tpEmis.
enum class TTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
// Each code is one more than the enumerator's value, from teNormal (0, "1") to teOffLine (8, "9").
// Code that needs the digit, not the member, has to take it from enumToCode.
template <> struct EnumCodes<TTipoEmissao> {
    using enum TTipoEmissao;
    static constexpr EnumCode<TTipoEmissao> table[] = {{"1", teNormal}, {"2", teContingencia}, {"3", teSCAN},
                                                       {"4", teDPEC},   {"5", teFSDA},         {"6", teSVCAN},
                                                       {"7", teSVCRS},  {"8", teSVCSP},        {"9", teOffLine}};
};

// ide/tpAmb and procNFe/tpAmb.
enum class TTipoAmbiente { taProducao, taHomologacao };
// Empty or unlisted text reads as taProducao. A caller that must tell a missing tpAmb from a real
// "1" has to look at the text before converting it.
template <> struct EnumCodes<TTipoAmbiente> {
    using enum TTipoAmbiente;
    static constexpr EnumCode<TTipoAmbiente> table[] = {{"1", taProducao}, {"2", taHomologacao}};
};

// ide/finNFe.
enum class TFinalidadeNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnNotaCredito, fnNotaDebito };
// An unlisted code does not survive a round trip: "7" reads as fnNormal and is then written as
// "1".
template <> struct EnumCodes<TFinalidadeNFe> {
    using enum TFinalidadeNFe;
    static constexpr EnumCode<TFinalidadeNFe> table[] = {{"1", fnNormal},      {"2", fnComplementar},
                                                         {"3", fnAjuste},      {"4", fnDevolucao},
                                                         {"5", fnNotaCredito}, {"6", fnNotaDebito}};
};

// ide/indFinal.
enum class TConsumidorFinal { cfNao, cfConsumidorFinal };
// Both members have a code and neither is empty, so a missing indFinal becomes cfNao and is
// written as "0".
template <> struct EnumCodes<TConsumidorFinal> {
    using enum TConsumidorFinal;
    static constexpr EnumCode<TConsumidorFinal> table[] = {{"0", cfNao}, {"1", cfConsumidorFinal}};
};

// ide/indPres.
enum class TPresencaComprador {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    // Its value is 6 but its code is "9", the one place in this enumeration where the two differ.
    pcOutros
};
// The codes jump from "5" to "9". A code in the gap, such as "6", reads as pcNao and not as
// pcOutros.
template <> struct EnumCodes<TPresencaComprador> {
    using enum TPresencaComprador;
    static constexpr EnumCode<TPresencaComprador> table[] = {{"0", pcNao},
                                                             {"1", pcPresencial},
                                                             {"2", pcInternet},
                                                             {"3", pcTeleatendimento},
                                                             {"4", pcEntregaDomicilio},
                                                             {"5", pcPresencialForaEstabelecimento},
                                                             {"9", pcOutros}};
};

// ide/indIntermed.
enum class TindIntermed { iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador };
// The empty code comes first, so missing and unlisted text both read as iiSemOperacao, which is
// written as empty text. That keeps "not stated" apart from the explicit "0" of
// iiOperacaoSemIntermediador.
template <> struct EnumCodes<TindIntermed> {
    using enum TindIntermed;
    static constexpr EnumCode<TindIntermed> table[] = {
        {"", iiSemOperacao}, {"0", iiOperacaoSemIntermediador}, {"1", iiOperacaoComIntermediador}};
};

// ide/procEmi.
enum class TProcessoEmissao {
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco
};
// Empty text reads as peAplicativoContribuinte, the same member as "0", so the two can't be told
// apart after reading.
template <> struct EnumCodes<TProcessoEmissao> {
    using enum TProcessoEmissao;
    static constexpr EnumCode<TProcessoEmissao> table[] = {{"0", peAplicativoContribuinte},
                                                           {"1", peAvulsaFisco},
                                                           {"2", peAvulsaContribuinte},
                                                           {"3", peContribuinteAplicativoFisco}};
};

// emit/CRT; an empty code reads as the normal regime. Code 4 (MEI) came to the layout after the first three.
enum class TCRT { crtRegimeNormal, crtSimplesNacional, crtSimplesExcessoReceita, crtMEI };
// crtRegimeNormal is listed twice. enumToCode passes over the empty entry and goes on to "3", so a
// regime read from empty or unlisted text is written as "3". Dropping the first entry would make
// crtSimplesNacional the fallback and change the result of regimeDoSimples for such text.
template <> struct EnumCodes<TCRT> {
    using enum TCRT;
    static constexpr EnumCode<TCRT> table[] = {{"", crtRegimeNormal},
                                               {"1", crtSimplesNacional},
                                               {"2", crtSimplesExcessoReceita},
                                               {"3", crtRegimeNormal},
                                               {"4", crtMEI}};
};
// The regimes of the Simples Nacional, whose items carry a CSOSN instead of a CST (the MEI is one of them).
inline bool regimeDoSimples(TCRT crt) { return crt == TCRT::crtSimplesNacional || crt == TCRT::crtMEI; }

// dest/indIEDest.
enum class TindIEDest { inContribuinte, inIsento, inNaoContribuinte };
// The third code is "9", not "3", so "3" matches nothing and reads as inContribuinte, the first
// entry.
template <> struct EnumCodes<TindIEDest> {
    using enum TindIEDest;
    static constexpr EnumCode<TindIEDest> table[] = {{"1", inContribuinte}, {"2", inIsento}, {"9", inNaoContribuinte}};
};

// prod/indTot.
enum class TIndicadorTotal { itNaoSomaTotalNFe, itSomaTotalNFe };
// Empty text reads as itNaoSomaTotalNFe. Code that builds an item from the first entry has to set
// itSomaTotalNFe itself when the item counts towards the total.
template <> struct EnumCodes<TIndicadorTotal> {
    using enum TIndicadorTotal;
    static constexpr EnumCode<TIndicadorTotal> table[] = {{"0", itNaoSomaTotalNFe}, {"1", itSomaTotalNFe}};
};

// prod/indEscala.
enum class TIndEscala { ieRelevante, ieNaoRelevante, ieNenhum };
// Letters match in either case, so "s" reads as ieRelevante, but it is written as "S". Empty text
// finds ieNenhum at the end of the table, whereas an unlisted letter such as "X" falls back to
// ieRelevante.
template <> struct EnumCodes<TIndEscala> {
    using enum TIndEscala;
    static constexpr EnumCode<TIndEscala> table[] = {{"S", ieRelevante}, {"N", ieNaoRelevante}, {"", ieNenhum}};
};

// ICMS/orig.
enum class TOrigemMercadoria {
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70
};
// The digits run from "0" to "8" without a gap and equal the enumerator values. Empty text and the
// unlisted "9" read as oeNacional.
template <> struct EnumCodes<TOrigemMercadoria> {
    using enum TOrigemMercadoria;
    static constexpr EnumCode<TOrigemMercadoria> table[] = {{"0", oeNacional},
                                                            {"1", oeEstrangeiraImportacaoDireta},
                                                            {"2", oeEstrangeiraAdquiridaBrasil},
                                                            {"3", oeNacionalConteudoImportacaoSuperior40},
                                                            {"4", oeNacionalProcessosBasicos},
                                                            {"5", oeNacionalConteudoImportacaoInferiorIgual40},
                                                            {"6", oeEstrangeiraImportacaoDiretaSemSimilar},
                                                            {"7", oeEstrangeiraAdquiridaBrasilSemSimilar},
                                                            {"8", oeNacionalConteudoImportacaoSuperior70}};
};

// ICMS/CST; the last four are this model's own codes for the partition and repass groups.
enum class TCSTIcms {
    cstVazio,
    cst00,
    cst10,
    cst20,
    cst30,
    cst40,
    cst41,
    cst45,
    cst50,
    cst51,
    cst60,
    cst70,
    cst80,
    cst81,
    cst90,
    cstICMSOutraUF,
    cstICMSSN,
    // From here on the codes carry a suffix: enumToCode(cstPart10) gives "10part", not "10". Code
    // that needs the bare two digits has to cut the suffix off.
    cstPart10,
    cstPart90,
    cstRep41,
    cstRep60
};
// Codes are compared whole, so "10" can't match "10part" and their order in the table does not
// matter. Only the first place does: it makes empty and unlisted text read as cstVazio instead of
// passing for a real CST. Case is ignored, so "sn" and "10PART" are found too.
template <> struct EnumCodes<TCSTIcms> {
    using enum TCSTIcms;
    static constexpr EnumCode<TCSTIcms> table[] = {
        {"", cstVazio},         {"00", cst00},     {"10", cst10},         {"20", cst20},         {"30", cst30},
        {"40", cst40},          {"41", cst41},     {"45", cst45},         {"50", cst50},         {"51", cst51},
        {"60", cst60},          {"70", cst70},     {"80", cst80},         {"81", cst81},         {"90", cst90},
        {"91", cstICMSOutraUF}, {"SN", cstICMSSN}, {"10part", cstPart10}, {"90part", cstPart90}, {"41rep", cstRep41},
        {"60rep", cstRep60}};
};

// ICMS/CSOSN.
enum class TCSOSNIcms {
    csosnVazio,
    csosn101,
    csosn102,
    csosn103,
    csosn201,
    csosn202,
    csosn203,
    csosn300,
    csosn400,
    csosn500,
    csosn900
};
// Unlisted text reads as csosnVazio and is written as empty text, so an unknown code is lost, not
// turned into another CSOSN. The enumerators from csosn101 on have values 1, 2, 3 and so on,
// unrelated to the number in their names.
template <> struct EnumCodes<TCSOSNIcms> {
    using enum TCSOSNIcms;
    static constexpr EnumCode<TCSOSNIcms> table[] = {{"", csosnVazio},  {"101", csosn101}, {"102", csosn102},
                                                     {"103", csosn103}, {"201", csosn201}, {"202", csosn202},
                                                     {"203", csosn203}, {"300", csosn300}, {"400", csosn400},
                                                     {"500", csosn500}, {"900", csosn900}};
};

// ICMS/modBC.
enum class TDeterminacaoBaseIcms { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
// The empty code stands last, so missing text reads as dbiNenhum, but an unlisted "4" falls back
// to dbiMargemValorAgregado. A field that should start as "none" must be set to dbiNenhum, since
// enumFirstEntry does not give it.
template <> struct EnumCodes<TDeterminacaoBaseIcms> {
    using enum TDeterminacaoBaseIcms;
    static constexpr EnumCode<TDeterminacaoBaseIcms> table[] = {{"0", dbiMargemValorAgregado},
                                                                {"1", dbiPauta},
                                                                {"2", dbiPrecoTabelado},
                                                                {"3", dbiValorOperacao},
                                                                {"", dbiNenhum}};
};

// ICMS/modBCST.
enum class TDeterminacaoBaseIcmsST {
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta,
    dbisValordaOperacao
};
// Unlike modBC this table has no empty entry: missing text reads as dbisPrecoTabelado and is
// written as "0". The digits also differ between the two tables, "0" being dbiMargemValorAgregado
// there while dbisMargemValorAgregado is "4" here.
template <> struct EnumCodes<TDeterminacaoBaseIcmsST> {
    using enum TDeterminacaoBaseIcmsST;
    static constexpr EnumCode<TDeterminacaoBaseIcmsST> table[] = {
        {"0", dbisPrecoTabelado},       {"1", dbisListaNegativa}, {"2", dbisListaPositiva},  {"3", dbisListaNeutra},
        {"4", dbisMargemValorAgregado}, {"5", dbisPauta},         {"6", dbisValordaOperacao}};
};

// IPI/CST.
enum class TCstIpi { ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55 };
// Members and entries are not in numeric order: ipi99 has the value 3 and ipi01 the value 4.
// Comparing members with < therefore says nothing about their codes. The leading zero is part of
// the code, so "1" does not match "01" and reads as ipi00.
template <> struct EnumCodes<TCstIpi> {
    using enum TCstIpi;
    static constexpr EnumCode<TCstIpi> table[] = {
        {"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99}, {"01", ipi01}, {"02", ipi02}, {"03", ipi03},
        {"04", ipi04}, {"05", ipi05}, {"51", ipi51}, {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55}};
};

// PIS/CST.
enum class TCstPis {
    pis01,
    pis02,
    pis03,
    pis04,
    pis05,
    pis06,
    pis07,
    pis08,
    pis09,
    // The value here is 9 although the code is "49"; up to pis09 the value is the code less one,
    // and after the gap that rule no longer holds.
    pis49,
    pis50,
    pis51,
    pis52,
    pis53,
    pis54,
    pis55,
    pis56,
    pis60,
    pis61,
    pis62,
    pis63,
    pis64,
    pis65,
    pis66,
    pis67,
    pis70,
    pis71,
    pis72,
    pis73,
    pis74,
    pis75,
    pis98,
    pis99
};
// Empty text, an unlisted "10" and an unpadded "7" all read as pis01, the first entry. No member
// stands for "no CST", so a caller that cares must test the text first.
template <> struct EnumCodes<TCstPis> {
    using enum TCstPis;
    static constexpr EnumCode<TCstPis> table[] = {
        {"01", pis01}, {"02", pis02}, {"03", pis03}, {"04", pis04}, {"05", pis05}, {"06", pis06}, {"07", pis07},
        {"08", pis08}, {"09", pis09}, {"49", pis49}, {"50", pis50}, {"51", pis51}, {"52", pis52}, {"53", pis53},
        {"54", pis54}, {"55", pis55}, {"56", pis56}, {"60", pis60}, {"61", pis61}, {"62", pis62}, {"63", pis63},
        {"64", pis64}, {"65", pis65}, {"66", pis66}, {"67", pis67}, {"70", pis70}, {"71", pis71}, {"72", pis72},
        {"73", pis73}, {"74", pis74}, {"75", pis75}, {"98", pis98}, {"99", pis99}};
};

// COFINS/CST.
enum class TCstCofins {
    cof01,
    cof02,
    cof03,
    cof04,
    cof05,
    cof06,
    cof07,
    cof08,
    cof09,
    cof49,
    cof50,
    cof51,
    cof52,
    cof53,
    cof54,
    cof55,
    cof56,
    cof60,
    cof61,
    cof62,
    cof63,
    cof64,
    cof65,
    cof66,
    cof67,
    cof70,
    cof71,
    cof72,
    cof73,
    cof74,
    cof75,
    cof98,
    cof99
};
// The codes and their order are the same as for PIS, but the types are separate, so a PIS code
// can't be assigned to a COFINS field without a conversion. To carry a CST across, go through the
// text: enumToCode on one type, then enumFromCode on the other.
template <> struct EnumCodes<TCstCofins> {
    using enum TCstCofins;
    static constexpr EnumCode<TCstCofins> table[] = {
        {"01", cof01}, {"02", cof02}, {"03", cof03}, {"04", cof04}, {"05", cof05}, {"06", cof06}, {"07", cof07},
        {"08", cof08}, {"09", cof09}, {"49", cof49}, {"50", cof50}, {"51", cof51}, {"52", cof52}, {"53", cof53},
        {"54", cof54}, {"55", cof55}, {"56", cof56}, {"60", cof60}, {"61", cof61}, {"62", cof62}, {"63", cof63},
        {"64", cof64}, {"65", cof65}, {"66", cof66}, {"67", cof67}, {"70", cof70}, {"71", cof71}, {"72", cof72},
        {"73", cof73}, {"74", cof74}, {"75", cof75}, {"98", cof98}, {"99", cof99}};
};

// transp/modFrete.
enum class TModalidadeFrete {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    // Written as "9" although its value is 5.
    mfSemFrete
};
// Missing text reads as mfContaEmitente, not as mfSemFrete, because the fallback is the first
// entry. An invoice without freight has to say so with the code "9".
template <> struct EnumCodes<TModalidadeFrete> {
    using enum TModalidadeFrete;
    static constexpr EnumCode<TModalidadeFrete> table[] = {{"0", mfContaEmitente},       {"1", mfContaDestinatario},
                                                           {"2", mfContaTerceiros},      {"3", mfProprioRemetente},
                                                           {"4", mfProprioDestinatario}, {"9", mfSemFrete}};
};

// detPag/tPag.
enum class TFormaPagamento {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpDepositoBancario,
    fpPagamentoInstantaneo,
    fpTransfBancario,
    fpProgramaFidelidade,
    fpSemPagamento,
    fpRegimeEspecial,
    fpOutro
};
// Codes have two digits and are compared by length first, so "3" does not match "03" and becomes
// fpDinheiro instead of fpCartaoCredito. Unlisted codes, "20" for one, also read as fpDinheiro and
// not as fpOutro.
template <> struct EnumCodes<TFormaPagamento> {
    using enum TFormaPagamento;
    static constexpr EnumCode<TFormaPagamento> table[] = {{"01", fpDinheiro},
                                                          {"02", fpCheque},
                                                          {"03", fpCartaoCredito},
                                                          {"04", fpCartaoDebito},
                                                          {"05", fpCreditoLoja},
                                                          {"10", fpValeAlimentacao},
                                                          {"11", fpValeRefeicao},
                                                          {"12", fpValePresente},
                                                          {"13", fpValeCombustivel},
                                                          {"14", fpDuplicataMercantil},
                                                          {"15", fpBoletoBancario},
                                                          {"16", fpDepositoBancario},
                                                          {"17", fpPagamentoInstantaneo},
                                                          {"18", fpTransfBancario},
                                                          {"19", fpProgramaFidelidade},
                                                          {"90", fpSemPagamento},
                                                          {"98", fpRegimeEspecial},
                                                          {"99", fpOutro}};
};

// card/tpIntegra.
enum class TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
// Missing text reads as tiNaoInformado and is written as empty text again. An unlisted "3" ends up
// there too, so it is not mistaken for either kind of integration.
template <> struct EnumCodes<TtpIntegra> {
    using enum TtpIntegra;
    static constexpr EnumCode<TtpIntegra> table[] = {
        {"", tiNaoInformado}, {"1", tiPagIntegrado}, {"2", tiPagNaoIntegrado}};
};

// card/tBand.
enum class TBandeiraCartao {
    bcVisa,
    bcMasterCard,
    bcAmericanExpress,
    bcSorocred,
    bcDinersClub,
    bcElo,
    bcHipercard,
    bcAura,
    bcCabal,
    bcAlelo,
    bcBanesCard,
    bcCalCard,
    bcCredz,
    bcDiscover,
    bcGoodCard,
    bcGreenCard,
    bcHiper,
    bcJcB,
    bcMais,
    bcMaxVan,
    bcPolicard,
    bcRedeCompras,
    bcSodexo,
    bcValeCard,
    bcVerocheque,
    bcVR,
    bcTicket,
    bcOutros
};
// An unlisted code such as "28", or a missing one, reads as the first member and not as bcOutros,
// which has the code "99". Single digits need their leading zero to be found.
template <> struct EnumCodes<TBandeiraCartao> {
    using enum TBandeiraCartao;
    static constexpr EnumCode<TBandeiraCartao> table[] = {
        {"01", bcVisa},        {"02", bcMasterCard}, {"03", bcAmericanExpress},
        {"04", bcSorocred},    {"05", bcDinersClub}, {"06", bcElo},
        {"07", bcHipercard},   {"08", bcAura},       {"09", bcCabal},
        {"10", bcAlelo},       {"11", bcBanesCard},  {"12", bcCalCard},
        {"13", bcCredz},       {"14", bcDiscover},   {"15", bcGoodCard},
        {"16", bcGreenCard},   {"17", bcHiper},      {"18", bcJcB},
        {"19", bcMais},        {"20", bcMaxVan},     {"21", bcPolicard},
        {"22", bcRedeCompras}, {"23", bcSodexo},     {"24", bcValeCard},
        {"25", bcVerocheque},  {"26", bcVR},         {"27", bcTicket},
        {"99", bcOutros}};
};

// procRef/indProc.
enum class TIndicadorProcesso { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipOutros };
// The codes jump from "3" to "9", so ipOutros has the value 4 but the code "9", and the unlisted
// "4" reads as ipSEFAZ. The prefix is shared with TIndicadorPagamento; scoped enumerations,
// brought in by a using enum inside each specialisation, keep such names from clashing.
template <> struct EnumCodes<TIndicadorProcesso> {
    using enum TIndicadorProcesso;
    static constexpr EnumCode<TIndicadorProcesso> table[] = {
        {"0", ipSEFAZ}, {"1", ipJusticaFederal}, {"2", ipJusticaEstadual}, {"3", ipSecexRFB}, {"9", ipOutros}};
};

// ICMS/motDesICMS and motDesICMSST.
enum class TMotivoDesoneracaoICMS {
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaosPublicos,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    mdiOlimpiadaRio2016,
    mdiSolicitadoFisco
};
// These codes have no leading zero, unlike those of tPag: "9" is mdiOutros, but "09" matches
// nothing and reads as mdiTaxi. After "12" come only "16" and "90", whose members have the values
// 12 and 13.
template <> struct EnumCodes<TMotivoDesoneracaoICMS> {
    using enum TMotivoDesoneracaoICMS;
    static constexpr EnumCode<TMotivoDesoneracaoICMS> table[] = {{"1", mdiTaxi},
                                                                 {"2", mdiDeficienteFisico},
                                                                 {"3", mdiProdutorAgropecuario},
                                                                 {"4", mdiFrotistaLocadora},
                                                                 {"5", mdiDiplomaticoConsular},
                                                                 {"6", mdiAmazoniaLivreComercio},
                                                                 {"7", mdiSuframa},
                                                                 {"8", mdiVendaOrgaosPublicos},
                                                                 {"9", mdiOutros},
                                                                 {"10", mdiDeficienteCondutor},
                                                                 {"11", mdiDeficienteNaoCondutor},
                                                                 {"12", mdiOrgaoFomento},
                                                                 {"16", mdiOlimpiadaRio2016},
                                                                 {"90", mdiSolicitadoFisco}};
};

// NFref/refECF/mod; carried only.
enum class TECFModRef { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
// Case is ignored on reading and restored on writing, so "2b" comes back as "2B". Missing and
// unlisted text both become ECFModRefVazio.
template <> struct EnumCodes<TECFModRef> {
    using enum TECFModRef;
    static constexpr EnumCode<TECFModRef> table[] = {
        {"", ECFModRefVazio}, {"2B", ECFModRef2B}, {"2C", ECFModRef2C}, {"2D", ECFModRef2D}};
};

// DI/tpViaTransp; carried only.
enum class TTipoViaTransp {
    tvMaritima,
    tvFluvial,
    tvLacustre,
    tvAerea,
    tvPostal,
    tvFerroviaria,
    tvRodoviaria,
    tvConduto,
    tvMeiosProprios,
    tvEntradaSaidaFicta,
    tvCourier,
    tvEmMaos,
    tvPorReboque
};
// One-digit and two-digit codes share the table, and whole-code comparison keeps "1" from matching
// "10" or "13". A padded "01" is not found and reads as tvMaritima only because that is the
// fallback; "04" reads as tvMaritima too, not as tvAerea.
template <> struct EnumCodes<TTipoViaTransp> {
    using enum TTipoViaTransp;
    static constexpr EnumCode<TTipoViaTransp> table[] = {{"1", tvMaritima},      {"2", tvFluvial},
                                                         {"3", tvLacustre},      {"4", tvAerea},
                                                         {"5", tvPostal},        {"6", tvFerroviaria},
                                                         {"7", tvRodoviaria},    {"8", tvConduto},
                                                         {"9", tvMeiosProprios}, {"10", tvEntradaSaidaFicta},
                                                         {"11", tvCourier},      {"12", tvEmMaos},
                                                         {"13", tvPorReboque}};
};

// DI/tpIntermedio; carried only.
enum class TTipoIntermedio { tiContaPropria, tiContaOrdem, tiEncomenda };
// Missing text reads as tiContaPropria and is written as "1", so absence is not preserved.
template <> struct EnumCodes<TTipoIntermedio> {
    using enum TTipoIntermedio;
    static constexpr EnumCode<TTipoIntermedio> table[] = {
        {"1", tiContaPropria}, {"2", tiContaOrdem}, {"3", tiEncomenda}};
};

// veicProd/tpOp; carried only.
enum class TTipoOperacao { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
// "0" is listed last on purpose of order alone: toOutros has the value 3, and an unlisted or
// missing code reads as toVendaConcessionaria. Sorting the entries by code would make toOutros the
// fallback.
template <> struct EnumCodes<TTipoOperacao> {
    using enum TTipoOperacao;
    static constexpr EnumCode<TTipoOperacao> table[] = {
        {"1", toVendaConcessionaria}, {"2", toFaturamentoDireto}, {"3", toVendaDireta}, {"0", toOutros}};
};

// veicProd/condVeic; carried only.
enum class TCondicaoVeiculo { cvAcabado, cvInacabado, cvSemiAcabado };
// Values run from 0 and codes from "1", so cvAcabado is "1". Missing text reads as cvAcabado.
template <> struct EnumCodes<TCondicaoVeiculo> {
    using enum TCondicaoVeiculo;
    static constexpr EnumCode<TCondicaoVeiculo> table[] = {{"1", cvAcabado}, {"2", cvInacabado}, {"3", cvSemiAcabado}};
};

// arma/tpArma; carried only.
enum class TTipoArma { taUsoPermitido, taUsoRestrito };
// Missing text can't be told from "0" after reading, as both give taUsoPermitido.
template <> struct EnumCodes<TTipoArma> {
    using enum TTipoArma;
    static constexpr EnumCode<TTipoArma> table[] = {{"0", taUsoPermitido}, {"1", taUsoRestrito}};
};

// PISST/indSomaPISST; carried only.
enum class TIndSomaPISST { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
// The empty first entry gives the field three states: not stated, "0" and "1". Without it, missing
// text would read as ispPISSTNaoCompoe and be written as "0".
template <> struct EnumCodes<TIndSomaPISST> {
    using enum TIndSomaPISST;
    static constexpr EnumCode<TIndSomaPISST> table[] = {
        {"", ispNenhum}, {"0", ispPISSTNaoCompoe}, {"1", ispPISSTCompoe}};
};

// COFINSST/indSomaCOFINSST; carried only.
enum class TIndSomaCOFINSST { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
// Works like TIndSomaPISST: text that is missing or unlisted, such as "2", stays iscNenhum and is
// written as empty text.
template <> struct EnumCodes<TIndSomaCOFINSST> {
    using enum TIndSomaCOFINSST;
    static constexpr EnumCode<TIndSomaCOFINSST> table[] = {
        {"", iscNenhum}, {"0", iscCOFINSSTNaoCompoe}, {"1", iscCOFINSSTCompoe}};
};

// ISSQN/cSitTrib of the old layout; carried only.
enum class TISSQNcSitTrib {
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
// The codes are letters and match in either case, so "n" reads as ISSQNcSitTribNORMAL. An unlisted
// letter becomes ISSQNcSitTribVazio and is written as empty text.
template <> struct EnumCodes<TISSQNcSitTrib> {
    using enum TISSQNcSitTrib;
    static constexpr EnumCode<TISSQNcSitTrib> table[] = {{"", ISSQNcSitTribVazio},
                                                         {"N", ISSQNcSitTribNORMAL},
                                                         {"R", ISSQNcSitTribRETIDA},
                                                         {"S", ISSQNcSitTribSUBSTITUTA},
                                                         {"I", ISSQNcSitTribISENTA}};
};

// ISSQN/indISSRet; carried only.
enum class TindISSRet { iirSim, iirNao };
// Not a truth value: iirSim is 0 and iirNao is 1, the reverse of a bool. Missing text, and "0" as
// well, read as iirSim.
template <> struct EnumCodes<TindISSRet> {
    using enum TindISSRet;
    static constexpr EnumCode<TindISSRet> table[] = {{"1", iirSim}, {"2", iirNao}};
};

// ISSQN/indISS; carried only.
enum class TindISS {
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
// Each code is the enumerator's value plus one, from "1" to "7". Missing text reads as iiExigivel.
template <> struct EnumCodes<TindISS> {
    using enum TindISS;
    static constexpr EnumCode<TindISS> table[] = {
        {"1", iiExigivel},           {"2", iiNaoIncidencia}, {"3", iiIsencao},
        {"4", iiExportacao},         {"5", iiImunidade},     {"6", iiExigSuspDecisaoJudicial},
        {"7", iiExigSuspProcessoAdm}};
};

// ISSQN/indIncentivo; carried only.
enum class TindIncentivo { iiSim, iiNao };
// As with indISSRet, yes is "1" with the value 0 and no is "2" with the value 1. A missing code
// therefore reads as iiSim, and iiNao has to be set explicitly.
template <> struct EnumCodes<TindIncentivo> {
    using enum TindIncentivo;
    static constexpr EnumCode<TindIncentivo> table[] = {{"1", iiSim}, {"2", iiNao}};
};

// ISSQNtot/cRegTrib; carried only.
enum class TRegTribISSQN {
    RTISSNenhum,
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP
};
// RTISSNenhum has the value 0 but an empty code, so "0" is not listed; it still reads as
// RTISSNenhum through the fallback and is written as empty text. From "1" on, code and value
// agree.
template <> struct EnumCodes<TRegTribISSQN> {
    using enum TRegTribISSQN;
    static constexpr EnumCode<TRegTribISSQN> table[] = {{"", RTISSNenhum},       {"1", RTISSMicroempresaMunicipal},
                                                        {"2", RTISSEstimativa},  {"3", RTISSSociedadeProfissionais},
                                                        {"4", RTISSCooperativa}, {"5", RTISSMEI},
                                                        {"6", RTISSMEEPP}};
};

} // namespace gondar::nfe
