// The tab "Consulta CPF" against a server of the test's own: the birth date, the request, the record rebuilt
// from "naturalPerson" in the boxes, the status colour, createdOn in local time, and the faults.
#include "app/shell/PersonLookupPresenter.h"
#include "CaseNames.h"
#include "DeepJson.h"
#include "WebPresenterFixture.h"
#include "app/shell/BusyHttpClient.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

const QLocale kBrazilianLocale(QLocale::Portuguese, QLocale::Brazil);
const QLocale kAmerica(QLocale::English, QLocale::UnitedStates);
const QTimeZone kSaoPaulo(-3 * 3600); // a fixed local zone, whatever the machine's
const app::Rgb kGreen{0, 128, 0}, kRed{255, 0, 0};

const std::string kPersonAnswer = R"({"naturalPerson":{"name":"MARIA DA SILVA","status":"Regular",
 "federalTaxNumber":"123.456.789-09","birthOn":"1990-05-17T00:00:00","createdOn":"2024-03-01T15:04:05+00:00",
 "id":42,"obito":false,"nota":"2024-01-01"},"outro":1})";

// The presenter is given a reference to its web::PersonLookup, so the fixture owns each one in
// operations until the test ends. Holding them by unique_ptr keeps their addresses fixed when the
// vector grows, and a test can call lookup() more than once.
class PersonTest : public WebPresenterTest {
protected:
    app::PersonLookupPresenter lookup(QLocale locale = kBrazilianLocale) {
        operations.push_back(std::make_unique<web::PersonLookup>(settings, busy, locale));
        return app::PersonLookupPresenter(*operations.back(), view, locale, kSaoPaulo);
    }
    // Declared before operations and so destroyed after it, since each lookup is handed this
    // client.
    app::BusyHttpClient busy{http, view};
    std::vector<std::unique_ptr<web::PersonLookup>> operations;
    void type(const std::string& cpf, const std::string& birth) {
        view.at("edtCPF", FakeView::Use::Text).text = cpf;
        view.at("mkNascimento", FakeView::Use::Text).text = birth;
    }
};

RecordingServer::Reply replying(int status, std::string body) {
    // Status and body are captured by value, because the server calls this long after replying()
    // has returned.
    return [status, body](const RecordedRequest&, httplib::Response& r) {
        r.status = status;
        r.set_content(body, "application/json");
    };
}

// Follows one lookup from end to end: the CPF loses its blanks and punctuation, 17/05/1990 becomes
// 1990-05-17, and both end up in the path. The answer then fills the boxes, the colour and the
// local time without further calls.
TEST_F(PersonTest, LookupSendsDigitsAndIsoDateAndShowsTheRecord) {
    RecordingServer server(replying(200, kPersonAnswer));
    pointAt(server.base());
    type(" 123.456.789-09 ", "17/05/1990");
    auto person = lookup();
    person.lookUp();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/v1/NaturalPeople/Basicinfo/taxNumber/12345678909/1990-05-17");
    EXPECT_EQ(requests[0].header("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(requests[0].header("Accept-Charset"), "utf-8, *;q=0.8");
    EXPECT_EQ(requests[0].headerCount("Authorization"), 0u);

    EXPECT_EQ(view.text("DBEdit35"), "MARIA DA SILVA");
    EXPECT_EQ(view.text("DBEdit14"), "Regular");
    EXPECT_EQ(view.text("DBEdit29"), "123.456.789-09");
    EXPECT_EQ(view.text("DBEdit2"), "2024-03-01T15:04:05+00:00");
    // 15:04:05 at offset zero, less the three hours of the fixed zone, is 12:04:05.
    EXPECT_EQ(view.text("edtDataHora"), "01/03/2024 12:04:05");
    EXPECT_EQ(view.get("DBEdit14").color, kGreen);
    // Typed by the JSON values alone: text stays text, even when it looks like a date.
    EXPECT_EQ(person.record().fields["id"], 42);
    EXPECT_EQ(person.record().fields["obito"], false);
    EXPECT_EQ(person.record().fields["nota"], "2024-01-01");
    // This member stands beside naturalPerson in the answer, not inside it, so it must not reach
    // the record.
    EXPECT_FALSE(person.record().fields.contains("outro"));
}

struct BirthCase {
    const char* typed;
    QLocale locale;
    const char* sent; // nullptr: the conversion error, nothing sent
};

// GoogleTest finds this by its name and uses it in failure messages; without it a failing case
// would be printed as raw bytes.
void PrintTo(const BirthCase& c, std::ostream* out) {
    *out << c.typed << ' ' << c.locale.name().toStdString();
}

// The same text can be right or wrong by locale: 05/17/1990 has no month 17 when read day first,
// but is 17 May when read month first. The others refused are a 29 February outside a leap year,
// an input mask left blank, bare separators and a year of three digits.
const BirthCase kBirthCases[] = {
    {"17/05/1990", kBrazilianLocale, "1990-05-17"},
    {"01/01/2000", kBrazilianLocale, "2000-01-01"},
    {"29/02/2024", kBrazilianLocale, "2024-02-29"},
    {"29/02/2023", kBrazilianLocale, nullptr},
    {"05/17/1990", kBrazilianLocale, nullptr},
    {"05/17/1990", kAmerica, "1990-05-17"},
    {"17/05/1990", kAmerica, nullptr},
    {"  /  /    ", kBrazilianLocale, nullptr},
    {"//", kBrazilianLocale, nullptr},
    {"1/5/199", kBrazilianLocale, nullptr},
};

// PersonTest already brings a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BirthDate : public PersonTest, public ::testing::WithParamInterface<BirthCase> {};

TEST_P(BirthDate, IsReadWithTheShortDateOrRefused) {
    const BirthCase& c = GetParam();
    RecordingServer server(replying(200, kPersonAnswer));
    pointAt(server.base());
    type("12345678909", c.typed);
    if (!c.sent) {
        try {
            lookup(c.locale).lookUp();
            FAIL() << "an invalid date was accepted";
        } catch (const std::runtime_error& error) {
            // The message quotes the text exactly as typed, blanks included, and the empty request
            // list below shows that the date is checked before anything is sent.
            EXPECT_EQ(std::string(error.what()), std::string("'") + c.typed + "' is not a valid date");
        }
        EXPECT_TRUE(server.requests().empty());
        return;
    }
    lookup(c.locale).lookUp();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, std::string("/v1/NaturalPeople/Basicinfo/taxNumber/12345678909/") + c.sent);
}

// The locale is part of the name because two of the dates appear under both locales, and names
// within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, BirthDate, ::testing::ValuesIn(kBirthCases), namedBy([](const BirthCase& c) {
                             return std::string(c.typed) + " " + c.locale.name().toStdString();
                         }));

// The comparison is exact: lower case or one trailing blank is enough to turn the colour red.
TEST_F(PersonTest, StatusColourIsGreenOnlyForRegular) {
    const std::pair<const char*, app::Rgb> cases[] = {
        {"Regular", kGreen}, {"regular", kRed}, {"Pendente de Regularização", kRed}, {"", kRed}, {"Regular ", kRed}};
    auto person = lookup();
    for (const auto& [status, colour] : cases) {
        view.at("DBEdit14", FakeView::Use::Text).text = status;
        person.showStatusColour();
        EXPECT_EQ(view.get("DBEdit14").color, colour) << status;
    }
}

TEST_F(PersonTest, CreatedOnIsShownInLocalTimeWithTheMachinesSeparators) {
    // The offset in the text counts: 15:04:05 at -05:00 is 20:04:05 UTC and so 17:04:05 here, with
    // the milliseconds dropped. 01:02:03Z falls on the day before, 29 February.
    const std::tuple<const char*, const char*> cases[] = {
        {"2024-03-01T15:04:05+00:00", "01/03/2024 12:04:05"},
        {"2024-03-01T01:02:03Z", "29/02/2024 22:02:03"}, // a leap year
        {"2024-03-01T15:04:05.123-05:00", "01/03/2024 17:04:05"},
        {"não é data", ""},
        {"", ""},
    };
    auto person = lookup();
    for (const auto& [iso, shown] : cases) {
        // A leftover value, so the unreadable dates prove that the box is cleared and not merely
        // left alone.
        view.at("edtDataHora", FakeView::Use::Text).text = "antes";
        view.at("DBEdit2", FakeView::Use::Text).text = iso;
        person.showCreationTime();
        EXPECT_EQ(view.text("edtDataHora"), shown) << iso;
    }
    // Even with the United States locale the day comes first, unlike the reading of the birth
    // date, which follows the locale.
    EXPECT_EQ(web::localDateTime("2024-03-01T15:04:05+00:00", kAmerica, kSaoPaulo), "01/03/2024 12:04:05");
}

TEST_F(PersonTest, FailuresKeepThePreviousRecord) {
    RecordingServer good(replying(200, kPersonAnswer));
    pointAt(good.base());
    type("12345678909", "17/05/1990");
    auto person = lookup();
    person.lookUp();
    // The body is well formed and names another person, so the record stays as it was only if the
    // status is checked before the body is used.
    RecordingServer failing(replying(503, R"({"naturalPerson":{"name":"OUTRA"}})"));
    RecordingServer notJson(replying(200, "<html>login</html>"));
    SilentServer silent;
    // Four ways to fail: an error status, a body that is not JSON, a refused connection and a
    // server that stays silent. After each one the wait cursor must be off again, although the
    // call left by an exception.
    for (const std::string& base : {failing.base(), notJson.base(), refusedBase(), silent.base()}) {
        pointAt(base);
        EXPECT_THROW(person.lookUp(), std::runtime_error) << base;
        EXPECT_EQ(person.record().fields["name"], "MARIA DA SILVA");
        EXPECT_EQ(view.text("DBEdit35"), "MARIA DA SILVA");
        EXPECT_FALSE(view.waitCursor);
    }
}

TEST_F(PersonTest, DeeplyNestedAnswerIsRefusedBeforeItIsReadAndKeepsThePreviousRecord) {
    RecordingServer good(replying(200, kPersonAnswer));
    pointAt(good.base());
    type("12345678909", "17/05/1990");
    auto person = lookup();
    person.lookUp();
    const std::string deepest = nestedArrays(50'000); // about 100 KB
    // Deep from the outermost level, deep inside the person, and just deep enough: 31 arrays
    // within two objects make 33 levels, which must already be refused.
    for (const std::string& body : {deepest, R"({"naturalPerson":{"name":"OUTRA","nota":)" + deepest + "}}",
                                    R"({"naturalPerson":{"name":"OUTRA","nota":)" + nestedArrays(31) + "}}"}) {
        RecordingServer deep(replying(200, body));
        pointAt(deep.base());
        try {
            person.lookUp();
            ADD_FAILURE() << "a deep answer was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), deepAnswerRefusal("CPF"));
        }
        EXPECT_EQ(person.record().fields["name"], "MARIA DA SILVA");
        EXPECT_EQ(view.text("DBEdit35"), "MARIA DA SILVA");
        EXPECT_FALSE(view.waitCursor);
    }
}

TEST_F(PersonTest, ServerErrorRepeatsItsAnswerWithoutControlsOrBrokenCharacters) {
    RecordingServer failing(replying(503, "\x1B[2J\x1B]0;falso\x07Serviço\r\nindisponível\xC3"));
    pointAt(failing.base());
    type("12345678909", "17/05/1990");
    try {
        lookup().lookUp();
        FAIL() << "a server error was taken";
    } catch (const std::runtime_error& error) {
        // Escape and bell are dropped while the printable characters around them stay, CR and LF
        // become one blank each, and the lone \xC3 at the end, half of a UTF-8 character,
        // disappears.
        EXPECT_EQ(std::string(error.what()), "O serviço de CPF respondeu 503: [2J]0;falsoServiço  indisponível");
    }
}

TEST_F(PersonTest, PlainHttpAddressIsLoggedAsAWarningAndHttpsIsNot) {
    RecordingServer server(replying(200, kPersonAnswer));
    pointAt(server.base());
    type("12345678909", "17/05/1990");
    lookup().lookUp();
    EXPECT_EQ(view.logLines, std::vector<std::string>{"Aviso: UrlApiPessoaFisica usa http:// sem criptografia; os "
                                                      "dados pessoais da consulta trafegam sem proteção. Use um "
                                                      "endereço https://."});
    view.logLines.clear();
    // Cutting the four letters of http leaves "://" and the rest, so this is the https form of an
    // address that refuses connections. The call fails, but it must do so without the warning.
    settings.set("UrlApiPessoaFisica", "https" + refusedBase().substr(4) + "/v1/NaturalPeople/Basicinfo/taxNumber");
    EXPECT_THROW(lookup().lookUp(), web::TransportError);
    EXPECT_TRUE(view.logLines.empty());
}

TEST_F(PersonTest, AnswerWithoutThePersonEmptiesTheRecordAndShowsRed) {
    RecordingServer good(replying(200, kPersonAnswer));
    pointAt(good.base());
    type("12345678909", "17/05/1990");
    auto person = lookup();
    person.lookUp();
    // Unlike the 503 above, a 404 does not throw: it counts as an answer without a person, so the
    // previous record is emptied and the blank status gives red.
    RecordingServer notFound(replying(404, R"({"message":"CPF não encontrado"})"));
    pointAt(notFound.base());
    person.lookUp();
    EXPECT_TRUE(person.record().empty());
    EXPECT_EQ(view.text("DBEdit35"), "");
    EXPECT_EQ(view.text("edtDataHora"), "");
    EXPECT_EQ(view.get("DBEdit14").color, kRed);
}

// No address was set, and the refusal comes before the wait cursor is shown even once.
TEST_F(PersonTest, UnsetEndpointSendsNothing) {
    type("12345678909", "17/05/1990");
    EXPECT_THROW(lookup().lookUp(), std::runtime_error);
    EXPECT_EQ(view.waitCursorShown, 0);
}

} // namespace
