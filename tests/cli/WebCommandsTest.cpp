// baixar, cnpj and cpf on a workspace whose Gondar.ini points at servers of the test's own.
#include "DeepJson.h"
#include "RecordingServer.h"
#include "TempWorkspace.h"
#include "WorkspaceCommands.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace gondar;
using namespace gondar::testing;

namespace {

const std::string kKey = "42211275277525000178550030000276771368212013";
// As long as kKey, but serveOnly(kKey) answers it with 404.
const std::string kMissing(44, '9');

class WebCommands : public ::testing::Test {
protected:
    WebCommands() {
        // A proxy set in the developer's environment could take the requests away from the test's
        // own server. The variables stay unset for the rest of the process.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
    }
    // Opening the stream truncates Gondar.ini, so a second call replaces the earlier settings; a
    // test that needs two keys passes both in one call.
    void settings(const std::string& lines) { std::ofstream(folder.path() / "Gondar.ini") << "[General]\n" << lines; }
    TempFolder folder;
};

RecordingServer::Reply serveOnly(const std::string& key) {
    // The key is captured by value because the server calls the reply long after serveOnly has
    // returned.
    return [key](const RecordedRequest& request, httplib::Response& response) {
        if (request.path == "/api/ProductInvoices/" + key + "/xml")
            response.set_content("<nfeProc/>", "text/xml");
        else
            response.status = 404;
    };
}

TEST_F(WebCommands, BaixarWritesEachKeyOfTheArgumentsAndFailsWhenAnyKeyFailed) {
    RecordingServer server(serveOnly(kKey));
    // The setting ends at /api; the command itself has to add /ProductInvoices/, the key and /xml,
    // or serveOnly answers 404.
    settings("UrlApiNFeXml=" + server.base() + "/api\n");
    const auto run = runOnWorkspace(cli::runBaixar, folder.path(), {kKey, kMissing});
    // One failed key sets the status but does not undo the other: its file stays and its path is
    // still the only line on the output.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, (folder.path() / "xmls" / (kKey + ".xml")).string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "xmls" / (kKey + ".xml")));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "xmls" / (kMissing + ".xml")));
    EXPECT_NE(run.err.find(kMissing), std::string::npos) << run.err;
}

TEST_F(WebCommands, BaixarTakesChavesTxtWithoutArgumentsAndSucceeds) {
    RecordingServer server(serveOnly(kKey));
    settings("UrlApiNFeXml=" + server.base() + "/api\n");
    // The carriage return must not become part of the key, since serveOnly compares the whole
    // path.
    std::ofstream(folder.path() / "Chaves.txt") << kKey << "\r\n";
    const auto run = runOnWorkspace(cli::runBaixar, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // A single request also shows that the line end was not read as a second, empty key.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(run.out, (folder.path() / "xmls" / (kKey + ".xml")).string() + "\n");
}

TEST_F(WebCommands, BaixarWithoutTheSettingNamesTheKeyAndWritesTheFile) {
    const auto run = runOnWorkspace(cli::runBaixar, folder.path(), {kKey});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("UrlApiNFeXml"), std::string::npos) << run.err;
    // The test never calls settings(), so the file found here was created by the command, ready
    // for the named key to be filled in.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Gondar.ini"));
}

TEST_F(WebCommands, CnpjPrintsTheThirtyFieldRecord) {
    RecordingServer server([](const RecordedRequest&, httplib::Response& r) {
        // Text, an empty array and a number: each comes out as a string in the record, [] as "[]"
        // and 1000 as "1000". Fields that the answer lacks, such as email, are present and empty.
        r.set_content(R"({"nome":"EMPRESA","status":"OK","qsa":[],"capital_social":1000})", "application/json");
    });
    settings("UrlApiCNPJ=" + server.base() + "\n");
    const auto run = runOnWorkspace(cli::runCnpj, folder.path(), {"11.222.333/0001-81"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The punctuation of the argument is gone from the path: 11.222.333/0001-81 is asked for as
    // 11222333000181.
    EXPECT_EQ(server.requests().at(0).path, "/v1/cnpj/11222333000181");
    // ordered_json keeps the fields as printed, whereas plain json would sort them and hide which
    // one came first.
    const auto record = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(record.size(), 30u);
    EXPECT_EQ(record.begin().key(), "atividade_principal");
    EXPECT_EQ(record["nome"], "EMPRESA");
    EXPECT_EQ(record["qsa"], "[]");
    EXPECT_EQ(record["capital_social"], "1000");
    EXPECT_EQ(record["email"], "");
}

TEST_F(WebCommands, CpfPrintsThePersonAndRefusesAnInvalidDate) {
    RecordingServer server([](const RecordedRequest&, httplib::Response& r) {
        r.set_content(R"({"naturalPerson":{"name":"ANA","status":"Regular","id":7}})", "application/json");
    });
    settings("UrlApiPessoaFisica=" + server.base() + "/NaturalPeople/Basicinfo/taxNumber\n");
    const auto run = runOnWorkspace(cli::runCpf, folder.path(), {"123.456.789-09", "17/05/1990"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The date is given day first and sent year first: 17/05/1990 becomes 1990-05-17.
    EXPECT_EQ(server.requests().at(0).path, "/NaturalPeople/Basicinfo/taxNumber/12345678909/1990-05-17");
    // Only the object inside naturalPerson is printed, in the order of the answer, and id stays a
    // number, unlike the values of the cnpj record.
    EXPECT_EQ(run.out, "{\"name\":\"ANA\",\"status\":\"Regular\",\"id\":7}\n");

    const auto invalid = runOnWorkspace(cli::runCpf, folder.path(), {"12345678909", "31/02/1990"});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.err, "'31/02/1990' is not a valid date\n");
    // Still the one request of the valid call: the impossible date is refused before anything is
    // sent.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(WebCommands, CnpjAndCpfRefuseADeeplyNestedAnswerWithoutPrintingIt) {
    const std::string deepest = nestedArrays(50'000); // about 100 KB
    // The nesting comes once as the whole answer and once inside naturalPerson, the object that
    // the cpf command looks for.
    for (const std::string& body : {deepest, R"({"naturalPerson":{"qsa":)" + deepest + "}}"}) {
        RecordingServer server(
            [body](const RecordedRequest&, httplib::Response& r) { r.set_content(body, "application/json"); });
        settings("UrlApiCNPJ=" + server.base() + "\nUrlApiPessoaFisica=" + server.base() + "/taxNumber\n");
        const auto cnpj = runOnWorkspace(cli::runCnpj, folder.path(), {"11.222.333/0001-81"});
        EXPECT_EQ(cnpj.status, 1);
        EXPECT_EQ(cnpj.out, "");
        EXPECT_NE(cnpj.err.find(deepAnswerRefusal("CNPJ") + "\n"), std::string::npos) << cnpj.err;
        const auto cpf = runOnWorkspace(cli::runCpf, folder.path(), {"123.456.789-09", "17/05/1990"});
        EXPECT_EQ(cpf.status, 1);
        EXPECT_EQ(cpf.out, "");
        EXPECT_NE(cpf.err.find(deepAnswerRefusal("CPF") + "\n"), std::string::npos) << cpf.err;
        // One request from each command, so a refused answer is not asked for again.
        EXPECT_EQ(server.requests().size(), 2u);
    }
}

} // namespace
