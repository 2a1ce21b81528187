// The tab "Consulta CNPJ" against a server of the test's own: the record in the boxes and the grid, the
// history, the page openers, the capital display, the busy cursor, and the faults that leave the tab as it was.
#include "app/shell/CompanyLookupPresenter.h"
#include "CaseNames.h"
#include "DeepJson.h"
#include "WebPresenterFixture.h"
#include "app/shell/BusyHttpClient.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

// An answer in the API's layout, with a key the record does not keep.
const std::string kAnswer = R"({
 "abertura": "01/08/1966", "situacao": "ATIVA", "tipo": "MATRIZ", "nome": "BANCO DO BRASIL SA",
 "fantasia": "DIRECAO GERAL", "porte": "DEMAIS", "natureza_juridica": "203-8 - Sociedade de Economia Mista",
 "atividade_principal": [{"code": "64.22-1-00", "text": "Bancos múltiplos, com carteira comercial"}],
 "atividades_secundarias": [], "qsa": [{"nome": "FULANO", "qual": "10-Diretor"}],
 "logradouro": "Q SAUN QUADRA 5 LOTE B TORRES I, II E III", "numero": "S/N", "complemento": "ANDAR T I SL S101",
 "municipio": "BRASILIA", "bairro": "ASA NORTE", "uf": "DF", "cep": "70.040-912", "email": "secex@bb.com.br",
 "telefone": "(61) 3493-9002", "data_situacao": "03/11/2005", "cnpj": "00.000.000/0001-91",
 "ultima_atualizacao": "2024-05-01T12:00:00.000Z", "status": "OK", "efr": "", "motivo_situacao": "",
 "situacao_especial": "", "data_situacao_especial": "", "capital_social": "120000000000.00",
 "extra": {}, "billing": {"free": true, "database": true}, "nao_guardado": 1
})";

// A test points the settings at its server, types a CNPJ, calls lookup() and reads the result from
// the view. Records handed to the grid gather in shown, one for each call of recordShown.
class CompanyTest : public WebPresenterTest {
protected:
    // Each call builds a new presenter, so a test that compares record() before and after must
    // keep one. The history outlives them because it is kept in the view's combo box. The callback
    // captures the fixture, not the local presenter, and so stays valid after the return.
    app::CompanyLookupPresenter lookup(QLocale locale = QLocale(QLocale::Portuguese, QLocale::Brazil)) {
        app::CompanyLookupPresenter company(operation, view, locale);
        company.recordShown = [this](const web::CompanyRecord& record) { shown.push_back(record); };
        return company;
    }
    // Must be declared before operation, which is built with a reference to it; members are
    // initialised in the order of declaration.
    app::BusyHttpClient busy{http, view};
    web::CompanyLookup operation{settings, busy};
    void type(const std::string& cnpj) { view.at("EditCNPJ", FakeView::Use::Text).text = cnpj; }
    std::vector<web::CompanyRecord> shown;
};

// Gives the same reply to any request. Status and body are captured by value because the server
// calls the handler after this function's parameters are gone.
RecordingServer::Reply answering(int status, std::string body) {
    return [status, body](const RecordedRequest&, httplib::Response& r) {
        r.status = status;
        r.set_content(body, "application/json");
    };
}

TEST_F(CompanyTest, LookupSendsTheRequestAndFillsEveryBoxOfTheRecord) {
    RecordingServer server(answering(200, kAnswer));
    pointAt(server.base() + "/"); // a base with its own "/" gets no second one
    type("00.000.000/0001-91");
    lookup().lookUp();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/v1/cnpj/00000000000191");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[0].header("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(requests[0].header("Accept-Charset"), "utf-8, *;q=0.8");

    EXPECT_EQ(view.text("db_nome"), "BANCO DO BRASIL SA");
    EXPECT_EQ(view.text("DBEdit31"), "");
    // Nested values reach their boxes as compact JSON text: the spaces kAnswer has after its
    // colons and commas are gone, while an empty array or object still shows as [] or {}.
    EXPECT_EQ(view.text("DBMemo3"), R"([{"code":"64.22-1-00","text":"Bancos múltiplos, com carteira comercial"}])");
    EXPECT_EQ(view.text("DBMemo2"), "[]");
    EXPECT_EQ(view.text("DBMemo1"), R"([{"nome":"FULANO","qual":"10-Diretor"}])");
    EXPECT_EQ(view.text("db_extra"), "{}");
    EXPECT_EQ(view.text("db_billing"), R"({"free":true,"database":true})");
    EXPECT_EQ(view.text("dbStatus"), "OK");
    EXPECT_EQ(view.text("Edit2"), "R$ 120.000.000.000,00");
    EXPECT_EQ(view.items("cbCNPJHistorico"), std::vector<std::string>{"00.000.000/0001-91"});

    ASSERT_EQ(shown.size(), 1u); // the grid shows the whole record
    EXPECT_EQ(shown[0].nome, "BANCO DO BRASIL SA");
    EXPECT_EQ(shown[0].uf, "DF");
    // Compares each box in the table with the record given to the grid, which covers the fields
    // not named above.
    for (const auto& [control, field] : app::kCompanyRecordControls)
        EXPECT_EQ(view.text(control), web::companyField(shown[0], field)) << control;
    // One request raises the wait cursor once, and it is lowered again by the time lookUp returns.
    EXPECT_EQ(view.waitCursorShown, 1);
    EXPECT_FALSE(view.waitCursor);
}

// One lookup against a history that already holds entries: before and after are the complete item
// lists, and status is what the server puts in its answer.
struct HistoryCase {
    const char* about;
    std::string status;
    std::vector<std::string> before;
    std::string typed;
    std::vector<std::string> after;
};

// gtest finds this overload through the argument's type and prints the case by its description
// instead of its raw bytes.
void PrintTo(const HistoryCase& c, std::ostream* out) {
    *out << c.about;
}

// Entries are compared as text, not by digits: 00000000000191 and 00.000.000/0001-91 are the same
// number yet stay as two entries. The status must be OK in capitals for anything to be added.
const HistoryCase kHistoryCases[] = {
    {"OK adds the masked text", "OK", {""}, "00.000.000/0001-91", {"", "00.000.000/0001-91"}},
    {"OK twice adds once", "OK", {"", "00.000.000/0001-91"}, "00.000.000/0001-91", {"", "00.000.000/0001-91"}},
    {"other masked form is another entry",
     "OK",
     {"00000000000191"},
     "00.000.000/0001-91",
     {"00000000000191", "00.000.000/0001-91"}},
    {"ERROR adds nothing", "ERROR", {""}, "00.000.000/0001-91", {""}},
    {"lower case ok adds nothing", "ok", {""}, "00.000.000/0001-91", {""}},
};

class HistoryRules : public CompanyTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(HistoryRules, ExtendOnlyOnOkAndOnce) {
    const HistoryCase& c = GetParam();
    // The status is spliced in without escaping, so a case must not contain quotes or backslashes.
    // For the first case the body reads {"status":"OK","nome":"X"}.
    RecordingServer server(answering(200, R"({"status":")" + c.status + R"(","nome":"X"})"));
    pointAt(server.base());
    view.at("cbCNPJHistorico", FakeView::Use::Items).items = c.before;
    type(c.typed);
    lookup().lookUp();
    EXPECT_EQ(view.items("cbCNPJHistorico"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistoryRules, ::testing::ValuesIn(kHistoryCases),
                         namedBy([](const HistoryCase& c) { return c.about; }));

// The punctuation is stripped before the path is built. An empty choice is not skipped: it still
// sends a request, whose path ends at the slash.
TEST_F(CompanyTest, ChoosingAHistoryEntryLooksItUpAndTheEmptyEntrySendsNoDigits) {
    RecordingServer server(answering(200, R"({"status":"OK"})"));
    pointAt(server.base());
    auto company = lookup();
    view.at("cbCNPJHistorico", FakeView::Use::Text).text = "11.222.333/0001-81";
    company.lookUpHistoryEntry();
    view.at("cbCNPJHistorico", FakeView::Use::Text).text = "";
    company.lookUpHistoryEntry();
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/v1/cnpj/11222333000181");
    EXPECT_EQ(requests[1].path, "/v1/cnpj/");
    EXPECT_EQ(view.text("EditCNPJ"), "");
}

// The HTTP status alone does not make a lookup fail. A 502 with a JSON object is read and shown
// like any record, with absent fields left empty; the history looks at the status inside the body,
// which is not OK.
TEST_F(CompanyTest, ServerErrorBodyIsShownButNeverJoinsTheHistory) {
    RecordingServer server(answering(502, R"({"status":"ERROR","message":"Too many requests"})"));
    pointAt(server.base());
    type("00.000.000/0001-91");
    lookup().lookUp();
    EXPECT_EQ(view.text("dbStatus"), "ERROR");
    EXPECT_EQ(view.text("db_nome"), "");
    EXPECT_TRUE(view.items("cbCNPJHistorico").empty());
}

TEST_F(CompanyTest, FailuresLeaveRecordBoxesAndHistoryAsTheyWere) {
    RecordingServer good(answering(200, kAnswer));
    // A good lookup fills the tab first, so that "unchanged" can be told from "empty" after the
    // failures.
    pointAt(good.base());
    type("00.000.000/0001-91");
    auto company = lookup();
    company.lookUp();
    // auto makes a copy, so later lookups on the same presenter cannot alter the value compared
    // against.
    const auto before = company.record();
    RecordingServer notJson(answering(500, "<html>Internal Server Error</html>"));
    SilentServer silent;
    // One presenter goes through the three failures in turn, and each must surface as a
    // std::runtime_error, with the wait cursor lowered although the call left by an exception.
    for (const std::string& base : {notJson.base(), refusedBase(), silent.base()}) {
        pointAt(base);
        EXPECT_THROW(company.lookUp(), std::runtime_error) << base;
        EXPECT_EQ(company.record(), before);
        EXPECT_EQ(view.text("db_nome"), "BANCO DO BRASIL SA");
        EXPECT_EQ(view.items("cbCNPJHistorico").size(), 1u);
        EXPECT_FALSE(view.waitCursor);
    }
}

TEST_F(CompanyTest, DeeplyNestedAnswerIsRefusedBeforeItIsReadAndChangesNothing) {
    RecordingServer good(answering(200, kAnswer));
    pointAt(good.base());
    type("00.000.000/0001-91");
    auto company = lookup();
    company.lookUp();
    const auto before = company.record();
    const std::string deepest = nestedArrays(50'000); // about 100 KB
    // The nesting is refused wherever it sits: as the whole body, inside a field the record keeps,
    // or in an error answer with status 500. 33 levels are already too many.
    for (const auto& [status, body] : {std::pair{200, deepest}, std::pair{200, nestedArrays(33)},
                                       std::pair{200, R"({"status":"OK","nome":"X","qsa":)" + deepest + "}"},
                                       std::pair{500, R"({"status":"ERROR","extra":)" + deepest + "}"}}) {
        RecordingServer deep(answering(status, body));
        pointAt(deep.base());
        // A different CNPJ from the good one, so that a wrongly added history entry would show;
        // repeating the first would be dropped as a duplicate.
        type("11.222.333/0001-81");
        try {
            company.lookUp();
            ADD_FAILURE() << "a deep answer was taken";
        } catch (const std::runtime_error& error) {
            // The message is compared because other failures of a lookup are runtime_errors too,
            // and the type alone would not tell this refusal from them.
            EXPECT_EQ(error.what(), deepAnswerRefusal("CNPJ"));
        }
        EXPECT_EQ(company.record(), before);
        EXPECT_EQ(view.text("db_nome"), "BANCO DO BRASIL SA");
        EXPECT_EQ(view.items("cbCNPJHistorico"), std::vector<std::string>{"00.000.000/0001-91"});
        // Still the one record of the good lookup: the grid callback did not run for a refused
        // answer.
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_FALSE(view.waitCursor);
    }
}

TEST_F(CompanyTest, PlainHttpAddressIsLoggedAsAWarningAndHttpsIsNot) {
    RecordingServer server(answering(200, kAnswer));
    pointAt(server.base());
    lookup().lookUp();
    EXPECT_EQ(view.logLines, std::vector<std::string>{"Aviso: UrlApiCNPJ usa http:// sem criptografia; os dados "
                                                      "pessoais da consulta trafegam sem proteção. Use um endereço "
                                                      "https://."});
    view.logLines.clear();
    settings.set("UrlApiCNPJ", "HTTP://127.0.0.1:" + std::to_string(server.port()));
    lookup().lookUp();
    EXPECT_EQ(view.logLines.size(), 1u); // the scheme is read without case
    view.logLines.clear();
    // Cuts the leading "http" off the address and puts "https" in its place. The connection fails,
    // which does not matter here: only the absence of the warning is checked.
    settings.set("UrlApiCNPJ", "https" + refusedBase().substr(4));
    EXPECT_THROW(lookup().lookUp(), web::TransportError);
    EXPECT_TRUE(view.logLines.empty());
}

TEST_F(CompanyTest, ValueLongerThanItsFieldIsCutToTheFieldSize) {
    // 250 + 6 + 5 = 261 characters, of which 255 are kept. The cut counts characters, not bytes:
    // the accented letters take two bytes each in UTF-8, so a cut at 255 bytes would already end
    // after "ÇÃO".
    const std::string name = std::string(250, 'A') + "ÇÃOÉÍÚ" + "resto";
    // qsa comes as a plain string here instead of an array, and its box shows it without quotes,
    // cut from 12000 to 10000 characters.
    RecordingServer server(answering(200, R"({"nome":")" + name + R"(","qsa":")" + std::string(12000, 'q') + "\"}"));
    pointAt(server.base());
    auto company = lookup();
    company.lookUp();
    EXPECT_EQ(view.text("db_nome"), std::string(250, 'A') + "ÇÃOÉÍ");
    EXPECT_EQ(view.text("DBMemo1"), std::string(10000, 'q'));
}

// Only the punctuation is removed; a filter that kept digits alone would send 123450135.
TEST_F(CompanyTest, AnAlphanumericCnpjIsLookedUpWithItsLetters) {
    RecordingServer server(answering(200, kAnswer));
    pointAt(server.base());
    type("12.ABC.345/01DE-35");
    lookup().lookUp();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/v1/cnpj/12ABC34501DE35");
}

TEST_F(CompanyTest, PagesOpenWithTheDigitsAndTheTypedSearchEncoded) {
    pointAt("http://127.0.0.1:9");
    type("00.000.000/0001-91");
    // The blanks at both ends are kept and encoded as %20, not trimmed. & and = must be encoded as
    // well, or they would split the query into further parameters.
    view.at("edtBuscarEmpresa", FakeView::Use::Text).text = " Pão & Cia=1 ";
    auto company = lookup();
    company.openCompanyPage();
    company.openProcessesPage();
    company.openCompanySearch();
    EXPECT_EQ(view.openedUrls, (std::vector<std::string>{"https://empresas.example/cnpj/00000000000191",
                                                         "https://processos.example/busca?q=00000000000191",
                                                         "https://busca.example/?s=%20P%C3%A3o%20%26%20Cia%3D1%20"}));
}

struct CapitalCase {
    const char* text;
    const char* brazil; // nullptr: Edit2 keeps its text
    const char* america;
};

void PrintTo(const CapitalCase& c, std::ostream* out) {
    *out << c.text;
}

// Either a point or a comma is taken as the decimal mark, whatever the locale, but a text with
// thousands separators is not read as a number. Half a cent rounds up: 0.005 becomes 0,01.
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

class CapitalDisplay : public CompanyTest, public ::testing::WithParamInterface<CapitalCase> {};

TEST_P(CapitalDisplay, InTheMachinesCurrencyOrUnchanged) {
    const CapitalCase& c = GetParam();
    for (const auto& [locale, expected] : {std::pair{QLocale(QLocale::Portuguese, QLocale::Brazil), c.brazil},
                                           std::pair{QLocale(QLocale::English, QLocale::UnitedStates), c.america}}) {
        // Set again for each locale, so that a box left alone can be told from one written by the
        // previous turn.
        view.at("Edit2", FakeView::Use::Text).text = "antes";
        view.at("dbCapS", FakeView::Use::Text).text = c.text;
        lookup(locale).showCapital();
        EXPECT_EQ(view.text("Edit2"), expected ? expected : "antes") << locale.name().toStdString();
    }
}

// The prefix keeps the name of the case with empty text from being blank.
INSTANTIATE_TEST_SUITE_P(Cases, CapitalDisplay, ::testing::ValuesIn(kCapitalCases),
                         namedBy([](const CapitalCase& c) { return std::string("capital ") + c.text; }));

} // namespace
