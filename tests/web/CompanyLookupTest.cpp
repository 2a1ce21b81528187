// The CNPJ lookup against a server of the test's own: the request, the typed 30-field record, the page
// addresses, the capital in the machine's currency, and the faults.
#include "web/cnpj/CompanyLookup.h"
#include "CaseNames.h"
#include "DeepJson.h"
#include "WebFixture.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

// Points the lookup at a server with a prepared reply, then compares the recorded request and the
// returned record, or the exception, with what is expected. The tests share the fixture's settings
// and progress: pointAt or settings.set must come before the call it is meant for, and
// progress.lines is cleared before a second round. Page addresses and capital amounts need no
// server, as they are built from settings and text alone.
const std::string kAnswer = R"({"nome":"BANCO DO BRASIL SA","status":"OK","uf":"DF","efr":"",
 "atividade_principal":[{"code":"64.22-1-00","text":"Bancos múltiplos"}],"atividades_secundarias":[],
 "capital_social":"120000000000.00","extra":{},"billing":{"free":true},"numero":12,"email":null,"nao_guardado":1})";

// Status and body are captured by value because the server calls the reply after this function has
// returned.
RecordingServer::Reply answering(int status, std::string body) {
    return [status, body](const RecordedRequest&, httplib::Response& r) {
        r.status = status;
        r.set_content(body, "application/json");
    };
}

class CompanyLookupTest : public WebTest {
protected:
    // Built once per test, before any address is set. The tests change the settings afterwards and
    // expect the next call to follow, so the lookup must read the address at each call.
    web::CompanyLookup lookup{settings, http};
};

TEST_F(CompanyLookupTest, TheRecordTakesEachFieldsKeyAsTextAndNothingElse) {
    RecordingServer server(answering(200, kAnswer));
    pointAt(server.base() + "/"); // a base with its own "/" gets no second one
    const web::CompanyRecord record = lookup.lookUp("00.000.000/0001-91", progress);

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    // The punctuation of the CNPJ is gone, which also keeps its slash from adding a path segment.
    EXPECT_EQ(server.requests()[0].path, "/v1/cnpj/00000000000191");
    EXPECT_EQ(server.requests()[0].header("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(server.requests()[0].header("Accept-Charset"), "utf-8, *;q=0.8");

    // Fields left unset here are empty, so the comparison also fails when the lookup fills a field
    // it should not. Objects and arrays arrive as compact JSON text, and the number 12 as "12".
    web::CompanyRecord expected;
    expected.nome = "BANCO DO BRASIL SA";
    expected.status = "OK";
    expected.uf = "DF";
    expected.atividade_principal = R"([{"code":"64.22-1-00","text":"Bancos múltiplos"}])";
    expected.atividades_secundarias = "[]";
    expected.capital_social = "120000000000.00";
    expected.extra = "{}";
    expected.billing = R"({"free":true})";
    expected.numero = "12";
    EXPECT_EQ(record, expected); // email: null is empty; nao_guardado has no field
    EXPECT_TRUE(record.succeeded());
    // The JSON form keeps the empty fields: 30 keys come out although the answer held fewer.
    EXPECT_EQ(web::companyJson(record).size(), 30u);
    EXPECT_EQ(web::companyJson(record).begin().key(), "atividade_principal");
}

TEST_F(CompanyLookupTest, AServerErrorsBodyIsARecordLikeAnyOtherButNoSuccess) {
    // The HTTP status does not decide the outcome: a 502 with a JSON object gives a record, and
    // succeeded() looks at the record's own status text, where "ok" in lower case does not count.
    RecordingServer server(answering(502, R"({"status":"ERROR","message":"Too many requests"})"));
    pointAt(server.base());
    const auto record = lookup.lookUp("11.222.333/0001-81", progress);
    EXPECT_EQ(record.status, "ERROR");
    EXPECT_FALSE(record.succeeded());
    web::CompanyRecord lowerCase;
    lowerCase.status = "ok";
    EXPECT_FALSE(lowerCase.succeeded());
}

TEST_F(CompanyLookupTest, NoAnswerNoJsonObjectOrTooDeepIsAnError) {
    RecordingServer notJson(answering(500, "<html>Internal Server Error</html>"));
    RecordingServer array(answering(200, "[1,2]"));
    RecordingServer deep(answering(200, R"({"status":"OK","qsa":)" + nestedArrays(50'000) + "}"));
    SilentServer silent;
    // Four ways to get no record: text that is not JSON, JSON that is not an object, a refused
    // connection and a server that stays silent.
    for (const std::string& base : {notJson.base(), array.base(), refusedBase(), silent.base()}) {
        pointAt(base);
        EXPECT_THROW(lookup.lookUp("11.222.333/0001-81", progress), std::runtime_error) << base;
    }
    // Tested apart from the loop because the exact message matters: a plain runtime_error could
    // also come from the parser.
    pointAt(deep.base());
    try {
        lookup.lookUp("11.222.333/0001-81", progress);
        FAIL() << "a deep answer was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), deepAnswerRefusal("CNPJ"));
    }
}

TEST_F(CompanyLookupTest, ValuesAreCutToTheirFieldsSizeInCharacters) {
    // The name is cut at 255 characters: 250 A's and the five letters ÇÃOÉÍ. Those five take nine
    // bytes, so a cut at 255 bytes would already end after ÇÃO.
    const std::string name = std::string(250, 'A') + "ÇÃOÉÍÚ" + "resto";
    RecordingServer server(answering(200, R"({"nome":")" + name + R"(","qsa":")" + std::string(12000, 'q') + "\"}"));
    pointAt(server.base());
    const auto record = lookup.lookUp("11.222.333/0001-81", progress);
    EXPECT_EQ(record.nome, std::string(250, 'A') + "ÇÃOÉÍ");
    EXPECT_EQ(record.qsa, std::string(10000, 'q'));
}

TEST_F(CompanyLookupTest, APlainHttpAddressIsWarnedOfThroughTheProgressWhateverItsCase) {
    RecordingServer server(answering(200, kAnswer));
    const std::string warning = "Aviso: UrlApiCNPJ usa http:// sem criptografia; os dados pessoais da consulta "
                                "trafegam sem proteção. Use um endereço https://.";
    // Comparing the whole list proves that one lookup gives exactly one warning and no other line.
    for (const std::string scheme : {"http", "HTTP"}) {
        settings.set("UrlApiCNPJ", scheme + "://127.0.0.1:" + std::to_string(server.port()));
        progress.lines.clear();
        lookup.lookUp("11.222.333/0001-81", progress);
        EXPECT_EQ(progress.lines, std::vector<std::string>{warning}) << scheme;
    }
    // Swapping the first four characters turns the refused http address into an https one. The
    // connection still fails, but the absence of any line shows that the warning depends on the
    // scheme.
    settings.set("UrlApiCNPJ", "https" + refusedBase().substr(4));
    progress.lines.clear();
    EXPECT_THROW(lookup.lookUp("11.222.333/0001-81", progress), web::TransportError);
    EXPECT_TRUE(progress.lines.empty());
}

TEST_F(CompanyLookupTest, PagesCarryTheCnpjsCharactersAndTheSearchTextEncoded) {
    pointAt("http://127.0.0.1:9");
    // Letters belong to the CNPJ and are kept; only the punctuation goes.
    EXPECT_EQ(lookup.companyPage("12.ABC.345/01DE-35"), "https://empresas.example/cnpj/12ABC34501DE35");
    EXPECT_EQ(lookup.processesPage("00.000.000/0001-91"), "https://processos.example/busca?q=00000000000191");
    // Encoding works on UTF-8 bytes, so ã becomes %C3%A3, and the outer spaces are encoded and not
    // trimmed.
    EXPECT_EQ(lookup.searchPage(" Pão & Cia=1 "), "https://busca.example/?s=%20P%C3%A3o%20%26%20Cia%3D1%20");
    settings.set("UrlPaginaProcessos", "");
    EXPECT_THROW(lookup.processesPage("1"), std::runtime_error);
}

struct CapitalCase {
    const char* text;
    const char* brazil; // nullptr: no amount
    const char* america;
};

// GoogleTest finds this overload by the argument's type and prints the text in failures instead of
// the struct's bytes.
void PrintTo(const CapitalCase& c, std::ostream* out) {
    *out << c.text;
}

// A single comma or point is taken as the decimal separator, so 1234,5 is 1234.50. Text with
// several separators gives no amount, and 0.005 rounds up to 0.01.
const CapitalCase kCapitalCases[] = {
    {"5000.00", "R$ 5.000,00", "$5,000.00"},
    {"0.00", "R$ 0,00", "$0.00"},
    {"1234,5", "R$ 1.234,50", "$1,234.50"},
    {"7", "R$ 7,00", "$7.00"},
    {"0.005", "R$ 0,01", "$0.01"},
    {"", nullptr, nullptr},
    {"abc", nullptr, nullptr},
    {"1.234.567,00", nullptr, nullptr},
};

class CapitalDisplay : public ::testing::TestWithParam<CapitalCase> {};

TEST_P(CapitalDisplay, InTheMachinesCurrencyOrNone) {
    const CapitalCase& c = GetParam();
    for (const auto& [locale, expected] : {std::pair{QLocale(QLocale::Portuguese, QLocale::Brazil), c.brazil},
                                           std::pair{QLocale(QLocale::English, QLocale::UnitedStates), c.america}}) {
        const auto shown = web::capitalDisplay(c.text, locale);
        // A null expectation must be sorted out first, because comparing a string with a null
        // pointer is undefined.
        if (expected)
            EXPECT_EQ(shown, expected) << locale.name().toStdString();
        else
            EXPECT_EQ(shown, std::nullopt) << locale.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CapitalDisplay, ::testing::ValuesIn(kCapitalCases),
                         namedBy([](const CapitalCase& c) { return std::string("capital ") + c.text; }));

} // namespace
