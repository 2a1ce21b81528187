/*
 * Checks the tables that translate between the text codes of the invoice layout and the
 * enumerations of the model. A typed suite runs the same three properties over the listed
 * enumerations: distinct codes, a working round trip, and a fallback to the first entry for
 * unknown text. Plain tests then cover empty codes, letter case, the tax regime and samples from
 * the longer tables. Since the fallback raises no error, a missing table row would otherwise show
 * up only as a wrong member.
 */
#include "nfe/model/Enums.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace gondar::nfe;

namespace {

// Properties every code table must have, checked for each enumeration of the model.
template <typename E> class ModelEnumTable : public ::testing::Test {};

using AllEnumerations = ::testing::Types<
    TIndicadorPagamento, TTipoNFe, TDestinoOperacao, TTipoImpressao, TTipoEmissao, TTipoAmbiente, TFinalidadeNFe,
    TConsumidorFinal, TPresencaComprador, TindIntermed, TProcessoEmissao, TCRT, TindIEDest, TIndicadorTotal, TIndEscala,
    TOrigemMercadoria, TCSTIcms, TCSOSNIcms, TDeterminacaoBaseIcms, TDeterminacaoBaseIcmsST, TCstIpi, TCstPis,
    TCstCofins, TModalidadeFrete, TFormaPagamento, TtpIntegra, TBandeiraCartao, TIndicadorProcesso,
    TMotivoDesoneracaoICMS, TECFModRef, TTipoViaTransp, TTipoIntermedio, TTipoOperacao, TCondicaoVeiculo, TTipoArma,
    TIndSomaPISST, TIndSomaCOFINSST, TISSQNcSitTrib, TindISSRet, TindISS, TindIncentivo, TRegTribISSQN>;
// Each type in the list gets its own instance of the typed tests. A new enumeration is covered
// only once it has been added there.
TYPED_TEST_SUITE(ModelEnumTable, AllEnumerations);

TYPED_TEST(ModelEnumTable, CodesAreDistinct) {
    std::set<std::string> seen;
    // The second part of insert's result is false when the code was already in the set. A lookup
    // can return one member per code, so a duplicate would leave one of the two rows unreachable.
    for (const auto& entry : EnumCodes<TypeParam>::table)
        EXPECT_TRUE(seen.insert(std::string(entry.code)).second) << "duplicate code \"" << entry.code << '"';
}

TYPED_TEST(ModelEnumTable, EveryCodeReadsAsItsMemberAndEveryMemberWritesAReadableCode) {
    for (const auto& entry : EnumCodes<TypeParam>::table) {
        EXPECT_EQ(enumFromCode<TypeParam>(entry.code), entry.member) << '"' << entry.code << '"';
        // Compares members, not texts, after writing and reading back. A table may therefore hold
        // several codes for one member, as long as the one it writes leads back to it.
        EXPECT_EQ(enumFromCode<TypeParam>(enumToCode(entry.member)), entry.member) << '"' << entry.code << '"';
    }
}

TYPED_TEST(ModelEnumTable, UnknownCodeFallsBackToTheFirstEntry) {
    const auto first = EnumCodes<TypeParam>::table[0].member;
    EXPECT_EQ(enumFromCode<TypeParam>("not a code"), first);
    // The leading space matters: the lookup does not trim, so " 1" is unknown even in a table that
    // holds "1".
    EXPECT_EQ(enumFromCode<TypeParam>(" 1"), first);
    EXPECT_EQ(enumFirstEntry<TypeParam>(), first);
    // The first entry is the member declared first, so a zero-initialised field holds it too.
    EXPECT_EQ(static_cast<int>(first), 0);
}

// Empty codes: a table with an empty code finds it, one without falls back to its first entry.
TEST(ModelEnum, EmptyCodeMatchesAnEmptyEntryOrFallsBack) {
    EXPECT_EQ(enumFromCode<TIndicadorPagamento>(""), TIndicadorPagamento::ipNenhum);
    EXPECT_EQ(enumFromCode<TIndEscala>(""), TIndEscala::ieNenhum);
    EXPECT_EQ(enumFromCode<TDeterminacaoBaseIcms>(""), TDeterminacaoBaseIcms::dbiNenhum);
    EXPECT_EQ(enumFromCode<TCSTIcms>(""), TCSTIcms::cstVazio);
    EXPECT_EQ(enumFromCode<TTipoNFe>(""), TTipoNFe::tnEntrada);
    EXPECT_EQ(enumFromCode<TDestinoOperacao>(""), TDestinoOperacao::doInterna);
    EXPECT_EQ(enumFromCode<TCstIpi>(""), TCstIpi::ipi00);
    EXPECT_EQ(enumFromCode<TTipoEmissao>("0"), TTipoEmissao::teNormal);
}

// Because case is ignored, two entries of a table cannot be told apart by upper and lower case
// alone.
TEST(ModelEnum, CodesCompareWithoutRegardToCase) {
    EXPECT_EQ(enumFromCode<TIndEscala>("s"), TIndEscala::ieRelevante);
    EXPECT_EQ(enumFromCode<TCSTIcms>("10PART"), TCSTIcms::cstPart10);
    EXPECT_EQ(enumFromCode<TCSTIcms>("sn"), TCSTIcms::cstICMSSN);
    EXPECT_EQ(enumFromCode<TECFModRef>("2d"), TECFModRef::ECFModRef2D);
}

// An empty code and "3" read as the same member, but writing it gives "3", so a document read with
// an empty regime is written with an explicit one.
TEST(ModelEnum, NormalRegimeIsWrittenWithItsOwnCode) {
    EXPECT_EQ(enumFromCode<TCRT>(""), TCRT::crtRegimeNormal);
    EXPECT_EQ(enumFromCode<TCRT>("3"), TCRT::crtRegimeNormal);
    EXPECT_EQ(enumToCode(TCRT::crtRegimeNormal), "3");
}

TEST(ModelEnum, MicroEntrepreneurRegimeKeepsItsCode) {
    // Without an entry of its own, "4" would fall back to the first entry of the table, and the
    // regime would change without an error.
    EXPECT_EQ(enumFromCode<TCRT>("4"), TCRT::crtMEI);
    EXPECT_EQ(enumToCode(TCRT::crtMEI), "4");
}

// The sizes catch a row that was dropped or added; the sampled codes catch rows paired with the
// wrong member, which a size check would miss.
TEST(ModelEnum, LongTablesHoldTheLayoutCodesInOrder) {
    EXPECT_EQ(std::size(EnumCodes<TCstPis>::table), 33u);
    EXPECT_EQ(std::size(EnumCodes<TCstCofins>::table), 33u);
    EXPECT_EQ(enumToCode(TCstPis::pis49), "49");
    EXPECT_EQ(enumFromCode<TCstCofins>("75"), TCstCofins::cof75);
    // "57" has no entry, so it yields the first member. Gaps in the numbering behave like any
    // other unknown code.
    EXPECT_EQ(enumFromCode<TCstPis>("57"), TCstPis::pis01);
    EXPECT_EQ(std::size(EnumCodes<TBandeiraCartao>::table), 28u);
    EXPECT_EQ(enumFromCode<TBandeiraCartao>("27"), TBandeiraCartao::bcTicket);
    EXPECT_EQ(enumFromCode<TBandeiraCartao>("99"), TBandeiraCartao::bcOutros);
    EXPECT_EQ(enumFromCode<TMotivoDesoneracaoICMS>("16"), TMotivoDesoneracaoICMS::mdiOlimpiadaRio2016);
    EXPECT_EQ(enumFromCode<TMotivoDesoneracaoICMS>("90"), TMotivoDesoneracaoICMS::mdiSolicitadoFisco);
    EXPECT_EQ(enumFromCode<TOrigemMercadoria>("8"), TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70);
    EXPECT_EQ(enumFromCode<TFormaPagamento>("17"), TFormaPagamento::fpPagamentoInstantaneo);
    EXPECT_EQ(enumToCode(TCstIpi::ipi01), "01");
    EXPECT_EQ(enumToCode(TPresencaComprador::pcOutros), "9");
}

} // namespace
