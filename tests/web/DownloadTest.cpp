// Downloads by access key against servers of the test's own: the exact requests, the files, the messages, the
// pages opened as fall-backs, and the faults (refused, silent, server errors).
#include "DeepJson.h"
#include "WebFixture.h"
#include "web/download/NfeDownload.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

const std::string kXml = "<?xml version=\"1.0\"?>\n<nfeProc>\n<NFe/>\n</nfeProc>";

class DownloadTest : public WebTest {
protected:
    web::NfeDownload download() {
        return web::NfeDownload(workspace, settings, http, view,
                                {[this] { ++deletions; }, [this] { ++afterActions; },
                                 [this](const std::filesystem::path& file) { pdfs.push_back(file); }});
    }
    std::filesystem::path staged(const std::string& name) const { return workspace.stagingFolder() / name; }
    std::vector<std::string> stagedNames() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(workspace.stagingFolder())) return names;
        for (const auto& entry : std::filesystem::directory_iterator(workspace.stagingFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    int deletions = 0, afterActions = 0;
    std::vector<std::filesystem::path> pdfs;
};

// Answers the XML of a key with 200, every other key with 404 and an error page.
RecordingServer::Reply serveOnly(const std::string& key) {
    return [key](const RecordedRequest& request, httplib::Response& response) {
        if (request.path == "/v2/ProductInvoices/" + key + "/xml") {
            response.set_content(kXml, "application/xml");
        } else {
            response.status = 404;
            response.set_content("<html>não encontrado</html>", "text/html");
        }
    };
}

TEST_F(DownloadTest, BatchFetchesEveryKeyKeepsOnlySuccessesAndOpensAPagePerFailure) {
    const std::string missing(44, '9');
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    view.at("cbbChaves", FakeView::Use::Items).items = {" " + kKey + " ", missing, "../../" + missing + "/.."};
    const auto result = download().button7Click();

    ASSERT_EQ(server.requests().size(), 3u);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/v2/ProductInvoices/" + kKey + "/xml");
    EXPECT_EQ(server.requests()[2].path, "/v2/ProductInvoices/" + missing + "/xml"); // no "../" reaches the server
    EXPECT_EQ(stagedNames(), std::vector<std::string>{kKey + ".xml"});               // no error page, no partial file
    EXPECT_EQ(readFile(staged(kKey + ".xml")), kXml);
    EXPECT_EQ(view.logLines, (std::vector<std::string>{"-----------------------------", "Baixando XMLs...",
                                                       kKey + ".xml", "-----------------------------"}));
    EXPECT_EQ(view.openedUrls, std::vector<std::string>(2, "https://consulta.example/nfe?chave=" + missing));
    EXPECT_EQ(result.written, std::vector<std::filesystem::path>{staged(kKey + ".xml")});
    EXPECT_EQ(result.failed.size(), 2u);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(afterActions, 1);
    EXPECT_FALSE(view.waitCursor);
    EXPECT_EQ(view.waitCursorShown, 3);
}

TEST_F(DownloadTest, BatchOverAnEmptyListStillLogsAndRunsTheAfterAction) {
    RecordingServer server;
    pointAt(server.base());
    download().button7Click();
    EXPECT_EQ(view.logLines, (std::vector<std::string>{"-----------------------------", "Baixando XMLs...",
                                                       "-----------------------------"}));
    EXPECT_EQ(afterActions, 1);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DownloadTest, BatchWithoutTheApiSettingSendsAndDeletesNothing) {
    view.at("cbbChaves", FakeView::Use::Items).items = {kKey};
    EXPECT_THROW(download().button7Click(), std::runtime_error);
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(view.logLines.empty());
}

TEST_F(DownloadTest, SingleDownloadAsksTheKeyAndThePlaceThenRunsTheAfterAction) {
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    view.inputs = {"4221 1275 2775 2500 0178 5500 3000 0276 7713 6821 2013"};
    const auto chosen = folder.path() / "escolhido.xml";
    view.savePaths = {chosen.string()};
    download().button6Click();

    EXPECT_EQ(view.questions, std::vector<std::string>{"Chave NFe:"});
    ASSERT_EQ(view.saveRequests.size(), 1u);
    EXPECT_EQ(view.saveRequests[0].folder, workspace.stagingFolder().string());
    EXPECT_EQ(view.saveRequests[0].fileName, kKey + ".xml");
    EXPECT_EQ(view.saveRequests[0].filter, "Arquivo XML (*.xml)|*.xml|Todos os arquivos (*.*)|*.*");
    EXPECT_EQ(readFile(chosen), kXml);
    EXPECT_EQ(view.informations, std::vector<std::string>{"XML Baixado com Sucesso!!!"});
    EXPECT_EQ(afterActions, 1);
    EXPECT_TRUE(view.openedUrls.empty());
}

TEST_F(DownloadTest, SingleDownloadRefusedLeavesNoFileAndOpensTheConsultationPage) {
    RecordingServer server(serveOnly("outra"));
    pointAt(server.base());
    view.inputs = {kKey};
    const auto chosen = folder.path() / "escolhido.xml";
    view.savePaths = {chosen.string()};
    download().button6Click();
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(view.informations,
              std::vector<std::string>{"Erro ao baixar xml, tentado pelo site ao fechar essa mensagem..."});
    EXPECT_EQ(view.openedUrls, std::vector<std::string>{"https://consulta.example/nfe?chave=" + kKey});
    EXPECT_EQ(afterActions, 0);
}

TEST_F(DownloadTest, SingleDownloadWithSiteTickedOpensThreePagesAndWritesNothing) {
    RecordingServer server;
    pointAt(server.base());
    view.at("chEx", FakeView::Use::Check).checked = true;
    view.inputs = {kKey};
    download().button6Click();
    EXPECT_EQ(view.openedUrls,
              (std::vector<std::string>{"https://extensao.example/baixar", "https://consulta.example/nfe?chave=" + kKey,
                                        "https://app.visualizador.example:8443/inicio"}));
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(view.saveRequests.empty());
}

TEST_F(DownloadTest, CancelledInputGoesOnWithAnEmptyKey) {
    RecordingServer server;
    pointAt(server.base());
    download().button6Click(); // no typed text, no chosen place
    ASSERT_EQ(view.saveRequests.size(), 1u);
    EXPECT_EQ(view.saveRequests[0].fileName, ".xml");
    EXPECT_TRUE(server.requests().empty());
}

const std::string kViewerData = R"({"chave":"x","itens":[1,2],"emitente":{"nome":"ACME"}})";

// The viewer service answers its data request with `data` and its XML request with `xmlStatus` and `xml`.
RecordingServer::Reply viewer(int xmlStatus, std::string xml, std::string data = kViewerData) {
    return [xmlStatus, xml, data](const RecordedRequest& request, httplib::Response& response) {
        if (request.path.find("/data/") != std::string::npos) {
            response.set_content(data, "application/json");
        } else {
            response.status = xmlStatus;
            response.set_content(xml, "text/plain");
        }
    };
}

TEST_F(DownloadTest, ViewerDownloadSendsBothRequestsExactlyAndSavesTheXmlWithCrLf) {
    RecordingServer server(viewer(200, "<nfeProc>\n<NFe/>\r\n</nfeProc>"));
    pointAt(server.base());
    view.at("cbbChaves", FakeView::Use::Text).text = "Chave: " + kKey;
    view.answers = {store::Answer::Yes};
    download().button9Click();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto& data = requests[0];
    EXPECT_EQ(data.method, "POST");
    EXPECT_EQ(data.path, "/api/v1/get/nfe/data/APIAPP/" + kKey);
    EXPECT_EQ(data.body, kKey);
    EXPECT_EQ(data.header("Content-Type"), "application/json");
    EXPECT_EQ(data.header("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(data.header("Accept-Charset"), "utf-8, *;q=0.8");

    const auto& xml = requests[1];
    EXPECT_EQ(xml.method, "POST");
    EXPECT_EQ(xml.path, "/api/v1/get/nfe/xml/" + kKey);
    EXPECT_EQ(xml.body, kKey);
    const std::pair<const char*, std::string> expected[] = {
        {"Host", "127.0.0.1:" + std::to_string(server.port())},
        {"sec-ch-ua", R"("Not.A/Brand";v="8", "Chromium";v="114", "Google Chrome";v="114")"},
        {"sec-ch-ua-platform", "\"Windows\""},
        {"sec-ch-ua-mobile", "?0"},
        {"user-agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                       "Chrome/114.0.0.0 Safari/537.36"},
        {"content-type", "text/plain;charset=UTF-8"},
        {"accept", "*/*"},
        {"origin", "https://app.visualizador.example:8443"},
        {"sec-fetch-site", "cross-site"},
        {"sec-fetch-mode", "cors"},
        {"sec-fetch-dest", "empty"},
        {"referer", "https://app.visualizador.example:8443/"},
        {"accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7"},
        {"Accept-Charset", "utf-8, *;q=0.8"}};
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(xml.header(name), value) << name;
        EXPECT_EQ(xml.headerCount(name), 1u) << name;
    }

    EXPECT_EQ(view.logLines, (std::vector<std::string>{"-------------NFe encontrada--------------",
                                                       "{\n    \"chave\": \"x\",\n    \"itens\": [\n        1,\n"
                                                       "        2\n    ],\n    \"emitente\": {\n        \"nome\": "
                                                       "\"ACME\"\n    }\n}\n" +
                                                           kKey}));
    EXPECT_EQ(view.text("mXML"), "<nfeProc>\n<NFe/>\r\n</nfeProc>");
    EXPECT_EQ(readFile(staged(kKey + ".xml")), "<nfeProc>\r\n<NFe/>\r\n</nfeProc>");
    EXPECT_EQ(view.questions, std::vector<std::string>{"XML baixado, deseja abrir?"});
    EXPECT_EQ(pdfs, std::vector<std::filesystem::path>{staged(kKey + ".xml")});
}

TEST_F(DownloadTest, ViewerErrorBelow500IsSavedAnd500LeavesMemoAndFileAlone) {
    {
        RecordingServer server(viewer(404, "{\"erro\":\"nao achou\"}"));
        pointAt(server.base());
        view.at("cbbChaves", FakeView::Use::Text).text = kKey;
        view.answers = {store::Answer::No};
        download().button9Click();
        EXPECT_EQ(readFile(staged(kKey + ".xml")), "{\"erro\":\"nao achou\"}");
        EXPECT_TRUE(pdfs.empty());
    }
    RecordingServer failing(viewer(500, "falha interna"));
    pointAt(failing.base());
    view.questions.clear();
    EXPECT_THROW(download().button9Click(), std::runtime_error);
    EXPECT_EQ(view.text("mXML"), "{\"erro\":\"nao achou\"}");
    EXPECT_EQ(readFile(staged(kKey + ".xml")), "{\"erro\":\"nao achou\"}");
    EXPECT_TRUE(view.questions.empty());
}

TEST_F(DownloadTest, ViewerUnreachableOrSilentIsAnErrorAndTheCursorComesBack) {
    SilentServer silent;
    for (const std::string& base : {refusedBase(), silent.base()}) {
        pointAt(base);
        view.at("cbbChaves", FakeView::Use::Text).text = kKey;
        EXPECT_THROW(download().button9Click(), web::TransportError) << base;
        EXPECT_FALSE(view.waitCursor);
        EXPECT_TRUE(view.logLines.empty()); // the data request's failure is silent
        EXPECT_FALSE(std::filesystem::exists(staged(kKey + ".xml")));
    }
}

TEST_F(DownloadTest, CheckReplacesTheLogByTheLatestJsonAnswer) {
    RecordingServer server(viewer(200, ""));
    pointAt(server.base());
    view.logLines = {"antes"};
    view.at("cbbChaves", FakeView::Use::Text).text = kKey;
    auto operation = download();
    operation.button10Click();
    EXPECT_EQ(view.logLines, std::vector<std::string>{"{\n    \"chave\": \"x\",\n    \"itens\": [\n        1,\n"
                                                      "        2\n    ],\n    \"emitente\": {\n        \"nome\": "
                                                      "\"ACME\"\n    }\n}"});
    RecordingServer notJson(
        [](const RecordedRequest&, httplib::Response& r) { r.set_content("<html/>", "text/html"); });
    pointAt(notJson.base());
    operation.button10Click();
    EXPECT_TRUE(view.logLines.empty());
}

TEST_F(DownloadTest, DeeplyNestedViewerDataIsRefusedInTheLogAndTheXmlStillComes) {
    const std::string refusal = "Erro: " + deepAnswerRefusal("dados da NF-e");
    for (const std::string& data : {nestedArrays(50'000), R"({"nfe":)" + nestedArrays(32) + "}"}) {
        RecordingServer server(viewer(200, "<nfeProc/>", data));
        pointAt(server.base());
        view.logLines.clear();
        view.at("cbbChaves", FakeView::Use::Text).text = kKey;
        view.answers = {store::Answer::No};
        auto operation = download();
        operation.button9Click();
        EXPECT_EQ(view.logLines, std::vector<std::string>{refusal});
        EXPECT_EQ(readFile(staged(kKey + ".xml")), "<nfeProc/>");

        view.logLines = {"antes"};
        operation.button10Click();
        EXPECT_EQ(view.logLines, std::vector<std::string>{refusal});
    }
}

TEST_F(DownloadTest, Base64IsDecodedSkippingBlanksAndReportedInABox) {
    const auto file = folder.path() / "nf.pdf";
    download().SalvarBase64EmArquivo("JVBE\r\nRi0x Lj0=\n", file);
    EXPECT_EQ(readFile(file), "%PDF-1.=");
    EXPECT_EQ(view.informations.back(), "Arquivo PDF gerado com sucesso em: " + file.string());

    download().SalvarBase64EmArquivo("", file);
    EXPECT_EQ(readFile(file), "");

    download().SalvarBase64EmArquivo("JVBE", folder.path() / "nao-existe" / "nf.pdf");
    EXPECT_EQ(view.informations.back().rfind("Erro ao gerar o arquivo PDF: ", 0), 0u) << view.informations.back();
}

TEST_F(DownloadTest, Button11WritesNfPdfInTheTemporaryFolder) {
    view.at("mXML", FakeView::Use::Text).text = "JVBERi0=";
    download().button11Click();
    EXPECT_EQ(web::NfeDownload::base64PdfFile(), std::filesystem::temp_directory_path() / "nf.pdf");
    EXPECT_EQ(readFile(web::NfeDownload::base64PdfFile()), "%PDF-");
    std::filesystem::remove(web::NfeDownload::base64PdfFile());
}

} // namespace

namespace {

TEST_F(DownloadTest, BatchWithoutAConsultationPageGoesOnToTheNextKey) {
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    settings.set("UrlPaginaConsultaNFe", "");
    view.at("cbbChaves", FakeView::Use::Items).items = {std::string(44, '9'), kKey};
    const auto result = download().button7Click();
    EXPECT_EQ(result.written, std::vector<std::filesystem::path>{staged(kKey + ".xml")});
    EXPECT_TRUE(view.openedUrls.empty());
    EXPECT_EQ(afterActions, 1);
}

} // namespace
