// The element writer: text of each type, empty and mandatory fields, the alert lines, the text filter, the
// time-zone suffix, CNPJ/CPF fields and groups.
#include "nfe/writer/Gerador.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using namespace gondar::nfe;
using enum TpcnTipoCampo;

namespace {

// One wCampo call and the complete XML it must leave behind. For tcInt, minimo is also the
// zero-padded width: 0 with minimo 7 gives 0000000, and 5 with minimo 2 gives 05. With ocorrencias
// 0 the field is optional, and an empty or zero value writes nothing.
struct TextFieldCase {
    TpcnTipoCampo tipo;
    int minimo, maximo, ocorrencias;
    // The rows fill this from strings, integers, Currency and double, so the literal's C++ type
    // matters: 0 is an integer, while 0.0 is a double used as a date or time.
    ValorCampo valor;
    std::string xml;
};

// googletest prints this on a failure. Several rows expect the same XML, some of them none, so
// this text alone cannot give the unique, non-empty names googletest demands; namedBy has to
// supply them.
std::ostream& operator<<(std::ostream& out, const TextFieldCase& c) {
    return out << c.xml;
}

class FieldText : public ::testing::TestWithParam<TextFieldCase> {};

TEST_P(FieldText, IsWrittenAsTheTypeSays) {
    const TextFieldCase& c = GetParam();
    TGerador g;
    // X01 is the field ID, which shows up only in alert lines and never in the XML compared below.
    g.wCampo(c.tipo, "X01", "t", c.minimo, c.maximo, c.ocorrencias, c.valor);
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
}

// fromUnits counts ten-thousandths: 83350 is 8.3350 and becomes 8.34, its negative becomes -8.34,
// and 12345 is 1.2345 and becomes 1.235 with three decimals. Together these pin halves rounding
// away from zero. A mandatory zero amount is written as 0.00, but a mandatory zero date counts as
// empty and gives <t/>. The eight- and ten-decimal rows use double because Currency keeps only
// four decimals.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldText,
    ::testing::Values(
        TextFieldCase{tcStr, 1, 60, 1, "  texto  ", "<t>texto</t>"}, TextFieldCase{tcStr, 1, 60, 1, "", "<t/>"},
        TextFieldCase{tcStr, 1, 60, 0, "", ""}, TextFieldCase{tcInt, 7, 7, 1, 0, "<t>0000000</t>"},
        TextFieldCase{tcInt, 1, 7, 1, 0, "<t>0</t>"}, TextFieldCase{tcInt, 1, 9, 0, 0, ""},
        TextFieldCase{tcInt, 2, 2, 0, 5, "<t>05</t>"}, TextFieldCase{tcDe2, 1, 15, 1, Currency(), "<t>0.00</t>"},
        TextFieldCase{tcDe2, 1, 15, 0, Currency(), ""},
        TextFieldCase{tcDe2, 1, 15, 1, Currency::fromUnits(83350), "<t>8.34</t>"},
        TextFieldCase{tcDe2, 1, 15, 1, Currency::fromUnits(-83350), "<t>-8.34</t>"},
        TextFieldCase{tcDe3, 1, 15, 1, Currency::fromUnits(12345), "<t>1.235</t>"},
        TextFieldCase{tcDe4, 1, 15, 1, Currency::fromDouble(2.5), "<t>2.5000</t>"},
        TextFieldCase{tcDe6, 1, 15, 1, Currency::fromDouble(1.25), "<t>1.250000</t>"},
        TextFieldCase{tcDe10, 1, 21, 1, 3.3333333333, "<t>3.3333333333</t>"},
        TextFieldCase{tcDe8, 1, 21, 1, 0.125, "<t>0.12500000</t>"},
        TextFieldCase{tcDe2, 1, 15, 1, 1234567.891, "<t>1234567.89</t>"},
        TextFieldCase{tcEsp, 4, 4, 1, " 5102 ", "<t>5102</t>"},
        TextFieldCase{tcDat, 10, 10, 1, encodeDate(2024, 3, 9), "<t>2024-03-09</t>"},
        TextFieldCase{tcDat, 10, 10, 1, 0.0, "<t/>"}, TextFieldCase{tcDat, 10, 10, 0, 0.0, ""},
        TextFieldCase{tcDatHor, 19, 19, 1, encodeDateTime(2024, 3, 9, 7, 5, 3), "<t>2024-03-09T07:05:03</t>"},
        TextFieldCase{tcHor, 8, 8, 1, encodeTime(13, 4, 5), "<t>13:04:05</t>"}, TextFieldCase{tcHor, 8, 8, 0, 0.0, ""}),
    gondar::testing::namedBy([](const TextFieldCase& c) { return c.xml; }));

// Like TextFieldCase, but what is checked is the alert. The nome field names the test, since
// several rows would otherwise look alike.
struct AlertCase {
    std::string nome;
    TpcnTipoCampo tipo;
    int minimo, maximo, ocorrencias;
    ValorCampo valor;
    std::string alerta; // the whole line; empty when none
};

std::ostream& operator<<(std::ostream& out, const AlertCase& c) {
    return out << c.nome;
}

class FieldAlert : public ::testing::TestWithParam<AlertCase> {};

TEST_P(FieldAlert, GivesItsExactLineAndStillWrites) {
    const AlertCase& c = GetParam();
    TGerador g;
    // The group is opened so that the alert has a path to report, the TAG:<prod> at the start of
    // the expected lines.
    g.wGrupo("prod");
    g.wCampo(c.tipo, "I02", "cProd", c.minimo, c.maximo, c.ocorrencias, c.valor, "Código do produto");
    if (c.alerta.empty()) {
        EXPECT_TRUE(g.ListaDeAlertas.empty()) << g.Alertas();
    } else {
        // An assertion that stops the test, because the next line indexes the list and must not
        // run when it is empty.
        ASSERT_EQ(g.ListaDeAlertas.size(), 1u) << g.Alertas();
        EXPECT_EQ(g.ListaDeAlertas[0], c.alerta);
    }
    // Limited to mandatory fields: an empty optional field is rightly left out of the XML, so its
    // tag cannot be looked for.
    if (c.ocorrencias == 1) {
        EXPECT_NE(g.ArquivoFormatoXML.find("cProd"), std::string::npos) << "alerts never stop the writing";
    }
}

// Lengths are counted in letters, not bytes: AÇÃO takes six bytes in UTF-8 yet fits a maximum of
// 4. The decimal point is not counted either: 12.50 has four digits and fits 4, while 123.50 has
// five and does not. An empty value skips the minimum check when the field is optional, and raises
// nothing when mandatory with minimum 0.
INSTANTIATE_TEST_SUITE_P(
    Checks, FieldAlert,
    ::testing::Values(
        AlertCase{"empty_mandatory", tcStr, 1, 60, 1, "",
                  "TAG:<prod> ID:I02/cProd(Código do produto) - Nenhum valor informado."},
        AlertCase{"too_short", tcStr, 3, 60, 1, "ab",
                  "TAG:<prod> ID:I02/cProd(Código do produto) - Tamanho menor que o mínimo permitido [ab]."},
        AlertCase{"too_long", tcStr, 1, 3, 1, "abcd",
                  "TAG:<prod> ID:I02/cProd(Código do produto) - Tamanho maior que o máximo permitido [abcd]."},
        AlertCase{"accented_letters_count_once", tcStr, 1, 4, 1, "AÇÃO", ""},
        AlertCase{"decimal_separator_not_counted", tcDe2, 1, 4, 1, Currency::fromDouble(12.5), ""},
        AlertCase{"decimal_too_long", tcDe2, 1, 4, 1, Currency::fromDouble(123.5),
                  "TAG:<prod> ID:I02/cProd(Código do produto) - Tamanho maior que o máximo permitido [123.50]."},
        AlertCase{"raw_digits_not_digits", tcEsp, 1, 60, 1, "51A2",
                  "TAG:<prod> ID:I02/cProd(Código do produto) - Conteúdo inválido."},
        AlertCase{"empty_optional", tcStr, 3, 60, 0, "", ""},
        AlertCase{"empty_mandatory_without_minimum", tcStr, 0, 60, 1, "", ""}),
    gondar::testing::namedBy([](const AlertCase& c) { return c.nome; }));

// The path in an alert is built from the groups open at that moment, with attributes cut off, so
// infNFe versao="4.00" shows as <infNFe>. Closing prod and det shortens the path for the second
// alert. Alertas() ends each line with a newline, the last included.
TEST(GeradorAlerts, NameTheOpenGroupsAndComeBackAsLines) {
    TGerador g;
    g.wGrupo("infNFe versao=\"4.00\"");
    g.wGrupo("det nItem=\"1\"");
    g.wGrupo("prod");
    g.wCampo(tcStr, "I05", "NCM", 2, 8, 1, "", "Código NCM");
    g.wGrupo("/prod");
    g.wGrupo("/det");
    // No description is passed here, which leaves the empty parentheses in the expected line.
    g.wCampo(tcStr, "W01", "x", 1, 2, 1, "");
    EXPECT_EQ(g.Alertas(), "TAG:<infNFe><det><prod> ID:I05/NCM(Código NCM) - Nenhum valor informado.\n"
                           "TAG:<infNFe> ID:W01/x() - Nenhum valor informado.\n");
}

// preencher asks for zero padding up to the full length; obrigatorio decides whether an empty
// value is still written.
struct CnpjCpfCase {
    std::string valor;
    bool preencher, obrigatorio;
    std::string xml;
    std::vector<std::string> alertas; // the messages after " - "
};

// This text also becomes the test name through PrintToString. Three rows have an empty valor, and
// only the flag suffixes tell them apart.
std::ostream& operator<<(std::ostream& out, const CnpjCpfCase& c) {
    return out << c.valor << (c.preencher ? "_pad" : "") << (c.obrigatorio ? "_mandatory" : "");
}

class CnpjCpf : public ::testing::TestWithParam<CnpjCpfCase> {};

TEST_P(CnpjCpf, ChoosesTheTagByDigitCount) {
    const CnpjCpfCase& c = GetParam();
    TGerador g;
    g.wCampoCNPJCPF("C02", "C02a", c.preencher, c.obrigatorio, c.valor);
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
    std::vector<std::string> mensagens;
    // Keeps just the message after the first " - "; the 3 is the length of that separator. The
    // comparison below then checks number and order of the messages as well as their text.
    for (const auto& linha : g.ListaDeAlertas)
        mensagens.push_back(linha.substr(linha.find(" - ") + 3));
    EXPECT_EQ(mensagens, c.alertas);
}

// Punctuation is dropped before counting. Ten digits are padded to eleven and treated as a CPF,
// which then fails its check digits; A1B2 is padded to fourteen as a CNPJ. An empty mandatory
// value with padding becomes fourteen zeros without an alert. Fifteen digits are written uncut and
// raise three alerts, the invalid-content one both before and after the length one.
INSTANTIATE_TEST_SUITE_P(
    Rules, CnpjCpf,
    ::testing::Values(CnpjCpfCase{"34.128.745/0001-52", true, true, "<CNPJ>34128745000152</CNPJ>", {}},
                      CnpjCpfCase{"", true, true, "<CNPJ>00000000000000</CNPJ>", {}},
                      CnpjCpfCase{"", true, false, "", {}},
                      CnpjCpfCase{"", false, true, "<CNPJ/>", {"Nenhum valor informado."}},
                      CnpjCpfCase{"111.444.777-35", true, true, "<CPF>11144477735</CPF>", {}},
                      CnpjCpfCase{"11144477736", false, true, "<CPF>11144477736</CPF>", {"Conteúdo inválido."}},
                      CnpjCpfCase{"1144477735", true, true, "<CPF>01144477735</CPF>", {"Conteúdo inválido."}},
                      CnpjCpfCase{"34128745000153", true, true, "<CNPJ>34128745000153</CNPJ>", {"Conteúdo inválido."}},
                      // Alphanumeric CNPJs keep their letters and are checked by the same rule.
                      CnpjCpfCase{"12.ABC.345/01DE-35", true, true, "<CNPJ>12ABC34501DE35</CNPJ>", {}},
                      CnpjCpfCase{"12ABC34501DE36", true, true, "<CNPJ>12ABC34501DE36</CNPJ>", {"Conteúdo inválido."}},
                      CnpjCpfCase{"A1B2", true, true, "<CNPJ>0000000000A1B2</CNPJ>", {"Conteúdo inválido."}},
                      CnpjCpfCase{"341287450001521",
                                  true,
                                  true,
                                  "<CNPJ>341287450001521</CNPJ>",
                                  {"Conteúdo inválido.", "Tamanho maior que o máximo permitido [341287450001521].",
                                   "Conteúdo inválido."}}),
    gondar::testing::namedBy([](const CnpjCpfCase& c) { return ::testing::PrintToString(c); }));

// Thirteen digits fit neither an 11-digit CPF nor a 14-digit CNPJ, so the alert uses the joint
// name. TAG: is followed by nothing because no group is open.
TEST(GeradorCnpjCpf, TheLengthAlertNamesCnpjCpf) {
    TGerador g;
    g.wCampoCNPJCPF("C02", "C02a", false, true, "1234567890123");
    ASSERT_FALSE(g.ListaDeAlertas.empty());
    EXPECT_EQ(g.ListaDeAlertas.back(), "TAG: ID:C02/CNPJ-CPF(CNPJ ou CPF) - Conteúdo inválido.");
}

struct FilterCase {
    std::string entrada, saida;
};

class TextFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TextFilter, GivesPlainEscapedAscii) {
    EXPECT_EQ(FiltrarTextoXML(GetParam().entrada), GetParam().saida);
}

// CRLF, a lone CR and a lone LF each become a single semicolon. Accented letters map one to one,
// so Æ gives one A, and the two cases of a letter can differ: Ð gives D but ð gives o. Unmapped
// ideographs give one question mark per character, not per byte. The literal with \x01 is split
// because the following c would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFilter,
    ::testing::Values(FilterCase{"CAFÉ & AÇÚCAR", "CAFE &amp; ACUCAR"},
                      FilterCase{"linha 1\r\nlinha 2\rlinha 3\nfim", "linha 1;linha 2;linha 3;fim"},
                      FilterCase{"  muitos    espaços  ", "muitos espacos"},
                      FilterCase{"<a href=\"x\">'b'</a>", "&lt;a href=&quot;x&quot;&gt;&#39;b&#39;&lt;/a&gt;"},
                      FilterCase{"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß", "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"},
                      FilterCase{"àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ", "aaaaaaaceeeeiiiionooooo/0uuuuyby"},
                      FilterCase{"a\tb\x01"
                                 "c",
                                 "a b c"},
                      FilterCase{"preço ½ € ©", "preco"}, FilterCase{"日本", "??"}),
    gondar::testing::namedBy([](const FilterCase& c) { return c.saida; }));

TEST(GeradorFilter, AppliesToTextFieldsOnlyWhenAsked) {
    TGerador g;
    g.wCampo(tcStr, "I04", "xProd", 1, 120, 1, "CAFÉ & AÇÚCAR\nMOÍDO");
    // The last argument switches the filter off, so the ampersand goes out unescaped; a caller
    // passing false must supply text that is already valid XML. The empty description is there
    // only to reach that argument.
    g.wCampo(tcStr, "I04", "xProd", 1, 120, 1, "A&B", "", false);
    EXPECT_EQ(g.ArquivoFormatoXML, "<xProd>CAFE &amp; ACUCAR;MOIDO</xProd><xProd>A&B</xProd>");
}

// Sets the process time zone for one test and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive the change. had_ tells an unset TZ from one set to an empty
        // string.
        if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
        setenv("TZ", tz, 1);
        // Makes the C library reread TZ, so that local time follows the new zone.
        tzset();
    }
    // TZ belongs to the whole process, so without this restore later tests would run in the wrong
    // zone.
    ~TimeZone() {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool had_ = false;
};

// POSIX zone strings count hours west of Greenwich, so their sign is the reverse of the suffix:
// <-03>3 gives -03:00 and <+0530>-5:30 gives +05:30. Each block restores TZ before the next zone
// is set.
TEST(GeradorTimeZone, SuffixIsTheHostOffset) {
    {
        TimeZone brasilia("<-03>3");
        EXPECT_EQ(SufixoFusoHorario(), "-03:00");
    }
    {
        TimeZone india("<+0530>-5:30");
        EXPECT_EQ(SufixoFusoHorario(), "+05:30");
    }
    {
        TimeZone utc("UTC0");
        // UTC is written as a numeric offset, not as Z.
        EXPECT_EQ(SufixoFusoHorario(), "+00:00");
    }
}

// A leading slash closes a group. An empty group keeps separate opening and closing tags, unlike
// an empty field, which collapses to <t/>. TagNivel must be empty again once the closings match
// the openings.
TEST(GeradorGroups, OpenCloseAndTheItemTag) {
    TGerador g;
    g.wGrupo("det nItem=\"12\"");
    g.wGrupo("prod");
    g.wGrupo("/prod");
    g.wGrupo("/det");
    g.wTexto("<x/>");
    EXPECT_EQ(g.ArquivoFormatoXML, "<det nItem=\"12\"><prod></prod></det><x/>");
    EXPECT_EQ(g.TagNivel, "");
}

// Other expectations in these tests lean on these defaults: the semicolon for line breaks, the
// removed accents and the alert layout. The full stop ending an alert comes from FormatoAlerta,
// not from the message.
TEST(GeradorOptions, DefaultsInForce) {
    const TGeradorOpcoes o;
    EXPECT_EQ(o.DecimalChar, ".");
    EXPECT_TRUE(o.RetirarAcentos);
    EXPECT_TRUE(o.RetirarEspacos);
    EXPECT_TRUE(o.TagVaziaNoFormatoResumido);
    EXPECT_EQ(o.QuebraLinha, ";");
    EXPECT_EQ(o.FormatoAlerta, "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
}

// For 7891000315507 the first twelve digits, weighted 1 and 3 in turn, sum to 73, and 7 more reach
// 80, hence the final 7. The twelve-digit value sums to 83 and would need a 7 where it has 0. The
// eight-digit form is accepted too.
TEST(GeradorValidation, GtinCheckDigit) {
    EXPECT_TRUE(ValidarGTIN("7891000315507"));
    EXPECT_TRUE(ValidarGTIN("96385074"));
    EXPECT_FALSE(ValidarGTIN("7891000315508"));
    EXPECT_FALSE(ValidarGTIN("789100031550"));
    EXPECT_FALSE(ValidarGTIN("SEM GTIN"));
}

} // namespace
