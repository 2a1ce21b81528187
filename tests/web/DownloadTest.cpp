// Downloads by access key against servers of the test's own: the exact requests, the files, the messages, the
// pages opened as fall-backs, and the faults (refused, silent, server errors).
#include "DeepJson.h"
#include "HostileAnswers.h"
#include "WebFixture.h"
#include "web/download/NfeDownload.h"

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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

// A key without digits would name the file ".xml": it is refused before the save dialog.
TEST_F(DownloadTest, CancelledInputOrAKeyWithoutDigitsIsRefused) {
    RecordingServer server;
    pointAt(server.base());
    for (const std::string typed : {"", "sem chave", "NFe"}) {
        view.inputs = {typed};
        view.informations.clear();
        download().button6Click();
        EXPECT_TRUE(view.saveRequests.empty()) << typed;
        EXPECT_EQ(view.informations, std::vector<std::string>{web::kKeyWithoutDigits}) << typed;
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(afterActions, 0);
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

    download().SalvarBase64EmArquivo("JVBE", folder.path() / "nao-existe" / "nf.pdf");
    EXPECT_EQ(view.informations.back().rfind("Erro ao gerar o arquivo PDF: ", 0), 0u) << view.informations.back();
}

// An empty PDF is no PDF: a memo without base64 content is an error and writes nothing.
TEST_F(DownloadTest, Base64WithoutContentIsAnErrorAndWritesNoFile) {
    for (const std::string memo : {"", " \r\n", "===", "#$%"}) {
        const auto file = folder.path() / "vazio.pdf";
        download().SalvarBase64EmArquivo(memo, file);
        EXPECT_EQ(view.informations.back(), "Erro ao gerar o arquivo PDF: o texto não tem conteúdo em base64; nenhum "
                                            "arquivo foi gravado.")
            << memo;
        EXPECT_FALSE(std::filesystem::exists(file)) << memo;
    }
}

// The system's temporary folder is shared: links planted there under nf.pdf and nf.pdf.part are not followed,
// the PDF goes to a folder of the process's own that no one else can enter, and that folder goes with the
// download object.
TEST_F(DownloadTest, Button11WritesNfPdfInAPrivateFolderWhateverIsPlantedInTheSharedOne) {
    const auto shared = folder.path() / "tmp";
    std::filesystem::create_directory(shared);
    const char* previous = std::getenv("TMPDIR");
    const std::string previousTmp = previous ? previous : "";
    ::setenv("TMPDIR", shared.c_str(), 1);
    const auto victim = folder.path() / "victim";
    writeFile(victim, "intact");
    for (const char* name : {"nf.pdf", "nf.pdf.part", "nf.pdf.tmp"})
        std::filesystem::create_symlink(victim, shared / name);

    std::filesystem::path written;
    {
        auto operation = download();
        view.at("mXML", FakeView::Use::Text).text = "JVBERi0=";
        operation.button11Click();
        written = operation.base64PdfFile();
        EXPECT_EQ(view.informations.back(), "Arquivo PDF gerado com sucesso em: " + written.string());
        EXPECT_EQ(readFile(written), "%PDF-");
        EXPECT_EQ(written.filename(), "nf.pdf");
        EXPECT_EQ(written.parent_path().parent_path(), shared);
        EXPECT_EQ(std::filesystem::status(written.parent_path()).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);

        view.at("mXML", FakeView::Use::Text).text = "";
        operation.button11Click();
        EXPECT_EQ(view.informations.back().rfind("Erro ao gerar o arquivo PDF: ", 0), 0u);
    }
    previous ? ::setenv("TMPDIR", previousTmp.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_EQ(readFile(victim), "intact");
    EXPECT_FALSE(std::filesystem::exists(written.parent_path()));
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

namespace {

// A server that answers every key with its hostile body.
RecordingServer::Reply hostile(Hostile kind, std::uint64_t bytes, std::shared_ptr<Outpour> outpour) {
    return [=](const RecordedRequest&, httplib::Response& r) { hostileBody(r, kind, bytes, outpour); };
}

// Neither an oversized answer (announced or not, ended or not) nor an empty one is a downloaded file: the key
// fails, and nothing of it stays in the staging folder, not even a temporary file.
TEST_F(DownloadTest, OversizedOrEmptyAnswersAreFailedDownloadsThatLeaveNothing) {
    const std::uint64_t over = web::kXmlAnswerLimit + 1;
    for (const Hostile kind : {Hostile::WithLength, Hostile::Chunked, Hostile::AnnouncedOnly, Hostile::Endless,
                               Hostile::NoContent204, Hostile::Empty200}) {
        SCOPED_TRACE(nameOf(kind));
        RecordingServer server(hostile(kind, over, std::make_shared<Outpour>()));
        pointAt(server.base());
        view.at("cbbChaves", FakeView::Use::Items).items = {kKey};
        view.openedUrls.clear();
        const auto result = download().button7Click();
        EXPECT_EQ(result.failed, std::vector<std::string>{kKey});
        EXPECT_TRUE(result.written.empty());
        EXPECT_EQ(stagedNames(), std::vector<std::string>{});
        EXPECT_EQ(view.openedUrls, std::vector<std::string>{"https://consulta.example/nfe?chave=" + kKey});
    }
}

TEST_F(DownloadTest, ASlowOversizedDownloadIsStoppedAtItsBoundAndLeavesNoFile) {
    const auto outpour = std::make_shared<Outpour>();
    RecordingServer server(hostile(Hostile::Trickle, 0, outpour));
    const auto place = folder.path() / "baixados";
    std::filesystem::create_directory(place);
    // A client that waits long: only the bound, not a time-out, ends the transfer early.
    web::CurlClient patient{web::Timeouts{std::chrono::milliseconds(1000), std::chrono::seconds(60)}};
    web::NfeDownload operation(workspace, settings, patient, view, {[] {}, [] {}, [](const std::filesystem::path&) {}});
    EXPECT_FALSE(operation.BaixarArquivoURL(server.base() + "/lento", place / "lento.xml", 32 * web::kKiB));
    ASSERT_TRUE(outpour->waitUntilStopped()) << "the download was not stopped";
    EXPECT_LT(outpour->sent(), 8 * web::kMiB); // the trickle sends more than this before a time-out
    EXPECT_TRUE(std::filesystem::is_empty(place));
}

TEST_F(DownloadTest, TheSingleDownloadOfAnOversizedXmlFailsAsAnyFailedDownload) {
    RecordingServer server(hostile(Hostile::Chunked, web::kXmlAnswerLimit + 1, std::make_shared<Outpour>()));
    pointAt(server.base());
    view.inputs = {kKey};
    const auto chosen = folder.path() / "escolhido.xml";
    view.savePaths = {chosen.string()};
    download().button6Click();
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(view.informations,
              std::vector<std::string>{"Erro ao baixar xml, tentado pelo site ao fechar essa mensagem..."});
    EXPECT_EQ(afterActions, 0);
}

TEST_F(DownloadTest, AViewerXmlOverTheBoundOrEmptyIsAnErrorThatWritesNothing) {
    view.at("cbbChaves", FakeView::Use::Text).text = kKey;
    {
        RecordingServer server(viewer(200, std::string(web::kXmlAnswerLimit + 1, 'x')));
        pointAt(server.base());
        try {
            download().button9Click();
            FAIL() << "an oversized XML was taken";
        } catch (const web::AnswerTooLarge& error) {
            EXPECT_NE(std::string(error.what()).find("resposta maior que o limite de 16 MB"), std::string::npos);
        }
    }
    RecordingServer empty(viewer(200, ""));
    pointAt(empty.base());
    EXPECT_THROW(download().button9Click(), std::runtime_error);
    EXPECT_EQ(view.text("mXML"), "");
    EXPECT_EQ(stagedNames(), std::vector<std::string>{});
    EXPECT_TRUE(view.questions.empty());
}

// Links planted in the staging folder under the names of a key's temporary files, and under the file's own
// name, are never written through; what an earlier download left there is gone after the next one.
TEST_F(DownloadTest, PlantedLinksAndLeftoversInTheStagingFolderAreNeverWrittenThrough) {
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    std::filesystem::create_directories(workspace.stagingFolder());
    const auto victim = folder.path() / "victim";
    writeFile(victim, "intact");
    for (const std::string suffix : {".part", ".tmp", ".a1b2c3d4.part", ""})
        std::filesystem::create_symlink(victim, staged(kKey + ".xml" + suffix));
    writeFile(staged(kKey + ".xml.zz99zz99.part"), "metade de um download morto");
    view.at("cbbChaves", FakeView::Use::Items).items = {kKey};

    download().button7Click();

    EXPECT_EQ(readFile(victim), "intact");
    EXPECT_EQ(stagedNames(), std::vector<std::string>{kKey + ".xml"});
    EXPECT_EQ(std::filesystem::symlink_status(staged(kKey + ".xml")).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(readFile(staged(kKey + ".xml")), kXml);
}

// A download killed in the middle (SIGKILL, so nothing of ours runs) leaves its temporary file; the next
// download of that key removes it.
TEST_F(DownloadTest, TheTemporaryOfAKilledDownloadGoesWithTheNextDownload) {
    SilentServer listener; // accepts nothing by itself: the test answers by hand below
    std::filesystem::create_directories(workspace.stagingFolder());
    const pid_t child = ::fork();
    if (child == 0) {
        pointAt(listener.base());
        view.at("cbbChaves", FakeView::Use::Items).items = {kKey};
        download().button7Click();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    const int connection = listener.acceptOne();
    ASSERT_GE(connection, 0);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
    const std::string body(256 * 1024, 'x');
    ASSERT_EQ(::write(connection, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_GT(::write(connection, body.data(), body.size()), 0);
    const auto partial = [this] {
        for (const auto& name : stagedNames())
            if (name.ends_with(".part") && std::filesystem::file_size(staged(name)) > 0) return true;
        return false;
    };
    for (int i = 0; i < 2000 && !partial(); ++i)
        ::usleep(5000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(connection);
    ASSERT_TRUE(partial()) << "the child wrote no temporary file";

    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    view.at("cbbChaves", FakeView::Use::Items).items = {kKey};
    download().button7Click();
    EXPECT_EQ(stagedNames(), std::vector<std::string>{kKey + ".xml"});
    EXPECT_EQ(readFile(staged(kKey + ".xml")), kXml);
}

// The file of a key is named by the key the request carries, so distinct keys never share a file and a text
// without digits is refused instead of naming ".xml".
TEST_F(DownloadTest, EachKeyGetsTheFileOfItsOwnRequestAndKeysWithoutDigitsAreRefused) {
    const std::string alphanumeric = "42211275ABCDEF000178550030000276771368212013";
    RecordingServer server([](const RecordedRequest& request, httplib::Response& response) {
        response.set_content("<nfeProc>" + request.path + "</nfeProc>", "application/xml");
    });
    pointAt(server.base());
    view.at("cbbChaves", FakeView::Use::Items).items = {"NFe" + kKey, alphanumeric, "sem digitos", "  ", "../.."};
    const auto result = download().button7Click();

    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(stagedNames(), (std::vector<std::string>{kKey + ".xml", alphanumeric + ".xml"}));
    for (const auto& key : {kKey, alphanumeric})
        EXPECT_EQ(readFile(staged(key + ".xml")), "<nfeProc>/v2/ProductInvoices/" + key + "/xml</nfeProc>");
    EXPECT_EQ(result.failed, (std::vector<std::string>{"sem digitos", "  ", "../.."}));
    EXPECT_EQ(
        std::count(view.logLines.begin(), view.logLines.end(), std::string(web::kKeyWithoutDigits) + " (sem digitos)"),
        1);
}

TEST_F(DownloadTest, TheViewerDownloadRefusesAKeyWithoutDigitsBeforeAnyRequest) {
    RecordingServer server(viewer(200, "<nfeProc/>"));
    pointAt(server.base());
    view.at("cbbChaves", FakeView::Use::Text).text = "chave?";
    try {
        download().button9Click();
        FAIL() << "a key without digits was downloaded";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), web::kKeyWithoutDigits);
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(staged(".xml")));
}

} // namespace
