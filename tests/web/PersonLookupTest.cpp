// The CPF lookup against a server of the test's own: the request, the record typed by its JSON values, the birth
// date and creation time read through the machine's formats, and the faults.
#include "web/cpf/PersonLookup.h"
#include "DeepJson.h"
#include "WebFixture.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

// The two locales read the same digits differently: the first puts the day before the month, the
// second the month before the day.
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale kAmerica(QLocale::English, QLocale::UnitedStates);

// Seven fields lie inside `naturalPerson` and `outro` beside it, so a record of seven shows that
// only the inner object is read. The values mix text, a number and a boolean to exercise each
// conversion.
const std::string kPersonAnswer = R"({"naturalPerson":{"name":"MARIA DA SILVA","status":"Regular",
 "federalTaxNumber":"123.456.789-09","createdOn":"2024-03-01T15:04:05+00:00","id":42,"obito":false,
 "nota":"2024-01-01"},"outro":1})";

// The handler keeps its own copies of status and body, since it is called after this function has
// returned.
RecordingServer::Reply replying(int status, std::string body) {
    return [status, body](const RecordedRequest&, httplib::Response& r) {
        r.status = status;
        r.set_content(body, "application/json");
    };
}

class PersonLookupTest : public WebTest {
protected:
    // Built before a test calls `pointAt` or changes a setting, so these tests depend on the
    // lookup reading its address at each call and not at construction.
    web::PersonLookup lookup{settings, http, kBrazil};
};

TEST_F(PersonLookupTest, TheRecordKeepsEveryFieldOfThePersonTypedByItsValue) {
    RecordingServer server(replying(200, kPersonAnswer));
    pointAt(server.base());
    // The blanks, dots and dash must go from the number, and the day-first date must turn into
    // 1990-05-17 in the path.
    const web::PersonRecord record = lookup.lookUp(" 123.456.789-09 ", "17/05/1990", progress);

    // Stops the test here if nothing arrived, because the next lines index the first request.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/v1/NaturalPeople/Basicinfo/taxNumber/12345678909/1990-05-17");
    EXPECT_EQ(server.requests()[0].headerCount("Authorization"), 0u);
    EXPECT_EQ(record.fields.size(), 7u);
    EXPECT_FALSE(record.fields.contains("outro"));
    EXPECT_EQ(record.fields["id"], 42);
    EXPECT_EQ(record.fields["nota"], "2024-01-01"); // text stays text, even when it looks like a date
    EXPECT_EQ(record.text("name"), "MARIA DA SILVA");
    // `fields` keeps the JSON type, while `text` renders it: 42 becomes "42", false becomes
    // "False", and an absent name gives an empty text.
    EXPECT_EQ(record.text("id"), "42");
    EXPECT_EQ(record.text("obito"), "False");
    EXPECT_EQ(record.text("ausente"), "");
    EXPECT_TRUE(record.regular());
}

TEST_F(PersonLookupTest, AnAnswerWithoutThePersonIsAnEmptyRecord) {
    // Three ways to lack a person: no such member, a member that is not an object, and a top level
    // that is an array. The 404 itself must not throw, unlike the 503 tested further down.
    for (const std::string body : {R"({"message":"CPF não encontrado"})", R"({"naturalPerson":"nada"})", "[]"}) {
        RecordingServer server(replying(404, body));
        pointAt(server.base());
        const auto record = lookup.lookUp("12345678909", "17/05/1990", progress);
        EXPECT_TRUE(record.empty()) << body;
        EXPECT_FALSE(record.regular()) << body;
    }
}

TEST_F(PersonLookupTest, AnInvalidDateIsRefusedBeforeAnythingIsSent) {
    RecordingServer server(replying(200, kPersonAnswer));
    pointAt(server.base());
    // 2023 has no 29 February, the second text is an unfilled date mask, and the third would need
    // a month 17 when the day comes first.
    for (const std::string typed : {"29/02/2023", "  /  /    ", "05/17/1990"}) {
        try {
            lookup.lookUp("12345678909", typed, progress);
            // Records the failure without leaving the loop, so the remaining dates are still
            // tried.
            ADD_FAILURE() << "an invalid date was accepted: " << typed;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "'" + typed + "' is not a valid date");
        }
    }
    EXPECT_TRUE(server.requests().empty());
    // The text refused above is 17 May when the month comes first, so the refusal depends on the
    // locale and not on the text alone.
    EXPECT_EQ(web::birthDate("05/17/1990", kAmerica), QDate(1990, 5, 17));
}

TEST_F(PersonLookupTest, ServerErrorsNoJsonAndDeepAnswersAreErrors) {
    RecordingServer failing(replying(503, "\x1B[2JServiço\r\nindisponível"));
    pointAt(failing.base());
    try {
        lookup.lookUp("12345678909", "17/05/1990", progress);
        FAIL() << "a server error was taken";
    } catch (const std::runtime_error& error) {
        // The server's body is quoted without its escape byte, and the carriage return and line
        // feed each become a blank, so the message stays on one line.
        EXPECT_EQ(std::string(error.what()), "O serviço de CPF respondeu 503: [2JServiço  indisponível");
    }
    // A 200 status is not enough: a page that is not JSON must throw as well.
    RecordingServer notJson(replying(200, "<html>login</html>"));
    pointAt(notJson.base());
    EXPECT_THROW(lookup.lookUp("12345678909", "17/05/1990", progress), std::runtime_error);
    // Nesting of 50,000 levels could exhaust the stack of a recursive parser or destructor; the
    // lookup must answer with an ordinary exception instead.
    RecordingServer deep(replying(200, R"({"naturalPerson":{"nota":)" + nestedArrays(50'000) + "}}"));
    pointAt(deep.base());
    try {
        lookup.lookUp("12345678909", "17/05/1990", progress);
        FAIL() << "a deep answer was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), deepAnswerRefusal("CPF"));
    }
}

TEST_F(PersonLookupTest, APlainHttpAddressIsWarnedOfAndAnUnsetOneSendsNothing) {
    RecordingServer server(replying(200, kPersonAnswer));
    pointAt(server.base());
    lookup.lookUp("12345678909", "17/05/1990", progress);
    // Comparing the whole list also proves that the warning comes once and that nothing else is
    // said.
    EXPECT_EQ(progress.lines, std::vector<std::string>{"Aviso: UrlApiPessoaFisica usa http:// sem criptografia; os "
                                                       "dados pessoais da consulta trafegam sem proteção. Use um "
                                                       "endereço https://."});
    settings.set("UrlApiPessoaFisica", "");
    EXPECT_THROW(lookup.lookUp("12345678909", "17/05/1990", progress), std::runtime_error);
    // The one request is from the first lookup, so the call with the empty address sent nothing.
    EXPECT_EQ(server.requests().size(), 1u);
}

} // namespace
