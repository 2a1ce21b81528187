// The download buttons of the tab "NFe" against servers of the test's own: the questions and dialogs in their
// order, the messages, the log panel, the pages opened as fall-backs, the memo, the after-action and the busy
// cursor.
#include "app/shell/KeyDownloadPresenter.h"
#include "WebPresenterFixture.h"
#include "app/shell/BusyHttpClient.h"
#include "web/HostileAnswers.h"

#include <algorithm>

using namespace gondar;
using namespace gondar::testing;

namespace {

// The line feeds matter: the single download must store these bytes unchanged, so a file with
// converted line ends would fail the comparison.
const std::string kXml = "<?xml version=\"1.0\"?>\n<nfeProc>\n<NFe/>\n</nfeProc>";

// Each test sets up the fake view and a local server, calls one button method, then reads what the
// view and the callbacks recorded. Requests travel from the presenter through NfeDownload and
// BusyHttpClient to the fixture's http client.
class KeyDownloadPresenterTest : public WebPresenterTest {
protected:
    // Builds a new presenter at each call, while its callbacks write to the fixture's members, so
    // counts survive between calls. The first callback stands in for the deletion before a
    // download, the second for the after-action, and the third takes the file to open.
    app::KeyDownloadPresenter presenter() {
        return app::KeyDownloadPresenter(download, view,
                                         {[this] { ++deletions; }, [this] { ++afterActions; },
                                          [this](const std::filesystem::path& file) { pdfs.push_back(file); }});
    }
    std::filesystem::path staged(const std::string& name) const { return workspace.stagingFolder() / name; }

    // Declared before download, which is constructed with it: members are initialised in
    // declaration order. It puts the wait cursor around requests, which is why the tests can
    // compare waitCursorShown with the number of requests.
    app::BusyHttpClient busy{http, view};
    web::NfeDownload download{workspace, settings, busy};
    int deletions = 0, afterActions = 0;
    std::vector<std::filesystem::path> pdfs;
};

// Serves kXml for one key and a 404 with an HTML body for any other path. The key is captured by
// value because the returned handler outlives this call.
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

TEST_F(KeyDownloadPresenterTest, BatchLogsTheWrittenFilesOpensAPagePerFailureAndRunsTheAfterAction) {
    const std::string missing(44, '9');
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    // Three entries, two distinct keys: the first has blanks around it and the third has path
    // characters around the same 44 nines as the second. Each must be reduced to its key before it
    // reaches an address or a file name.
    view.at("cbbChaves", FakeView::Use::Items).items = {" " + kKey + " ", missing, "../../" + missing + "/.."};
    const auto results = presenter().downloadKeyList();

    EXPECT_EQ(server.requests().size(), 3u);
    // Only the written file gets a line between the two rulers; the two failures show up as opened
    // pages instead.
    EXPECT_EQ(view.logLines, (std::vector<std::string>{"-----------------------------", "Baixando XMLs...",
                                                       kKey + ".xml", "-----------------------------"}));
    // Two equal addresses show that the path characters of the third entry were dropped before the
    // address was built.
    EXPECT_EQ(view.openedUrls, std::vector<std::string>(2, "https://consulta.example/nfe?chave=" + missing));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].file, staged(kKey + ".xml"));
    // The deletion and the after-action run once for the batch, not once for each key.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(afterActions, 1);
    EXPECT_GE(view.pumps, 1);
    EXPECT_FALSE(view.waitCursor);
    // One showing for each of the three requests, and the cursor is back to normal once the batch
    // ends, although two of them failed.
    EXPECT_EQ(view.waitCursorShown, 3);
}

// With no keys the batch still writes both rulers and the heading between them, and the
// after-action still runs once, without a request being sent.
TEST_F(KeyDownloadPresenterTest, BatchOverAnEmptyListStillLogsAndRunsTheAfterAction) {
    RecordingServer server;
    pointAt(server.base());
    presenter().downloadKeyList();
    EXPECT_EQ(view.logLines, (std::vector<std::string>{"-----------------------------", "Baixando XMLs...",
                                                       "-----------------------------"}));
    EXPECT_EQ(afterActions, 1);
    EXPECT_TRUE(server.requests().empty());
}

// pointAt is left out on purpose, so no API address is set. The exception has to come before the
// deletion callback and the first log line; otherwise a missing setting would cost the user files
// and download nothing.
TEST_F(KeyDownloadPresenterTest, BatchWithoutTheApiSettingSendsAndDeletesNothing) {
    view.at("cbbChaves", FakeView::Use::Items).items = {kKey};
    EXPECT_THROW(presenter().downloadKeyList(), std::runtime_error);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(afterActions, 0);
    EXPECT_TRUE(view.logLines.empty());
}

TEST_F(KeyDownloadPresenterTest, BatchWithoutAConsultationPageGoesOnToTheNextKey) {
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    // Set after pointAt, so the empty address is the one in force during the batch.
    settings.set("UrlPaginaConsultaNFe", "");
    // The failing key comes first: only then does the second result prove that a failure with no
    // page to open does not end the loop.
    view.at("cbbChaves", FakeView::Use::Items).items = {std::string(44, '9'), kKey};
    const auto results = presenter().downloadKeyList();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].file, staged(kKey + ".xml"));
    EXPECT_TRUE(view.openedUrls.empty());
    EXPECT_EQ(afterActions, 1);
}

TEST_F(KeyDownloadPresenterTest, SingleDownloadAsksTheKeyAndThePlaceThenRunsTheAfterAction) {
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    // Eleven groups of four digits, as printed on paper. Without the blanks they are the 44 digits
    // of kKey, which the suggested file name below confirms.
    view.inputs = {"4221 1275 2775 2500 0178 5500 3000 0276 7713 6821 2013"};
    const auto chosen = folder.path() / "escolhido.xml";
    view.savePaths = {chosen.string()};
    presenter().downloadOneKey();

    EXPECT_EQ(view.questions, std::vector<std::string>{"Chave NFe:"});
    ASSERT_EQ(view.saveRequests.size(), 1u);
    // The staging folder is only the dialog's suggestion; the file is written to the path the user
    // chose.
    EXPECT_EQ(view.saveRequests[0].folder, workspace.stagingFolder().string());
    EXPECT_EQ(view.saveRequests[0].fileName, kKey + ".xml");
    EXPECT_EQ(view.saveRequests[0].filter, "Arquivo XML (*.xml)|*.xml|Todos os arquivos (*.*)|*.*");
    EXPECT_EQ(readFile(chosen), kXml);
    EXPECT_EQ(view.informations, std::vector<std::string>{"XML Baixado com Sucesso!!!"});
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(afterActions, 1);
    EXPECT_TRUE(view.openedUrls.empty());
}

// Two different failures must look the same to the user: a 404 for the key, and an answer that
// grows past the size limit. Neither may leave a partial file at the chosen path.
TEST_F(KeyDownloadPresenterTest, SingleDownloadRefusedOrOversizedLeavesNoFileAndOpensTheConsultationPage) {
    RecordingServer refused(serveOnly("outra"));
    RecordingServer oversized([](const RecordedRequest&, httplib::Response& r) {
        // One byte over the limit is enough to be refused. A chunked body announces no total
        // length, so the client can notice the excess only while receiving.
        hostileBody(r, Hostile::Chunked, web::kXmlAnswerLimit + 1, std::make_shared<Outpour>());
    });
    for (const std::string& base : {refused.base(), oversized.base()}) {
        pointAt(base);
        view.inputs = {kKey};
        // The view is shared by both rounds, so its records are emptied to keep the first server's
        // messages from satisfying the second check.
        view.informations.clear();
        view.openedUrls.clear();
        const auto chosen = folder.path() / "escolhido.xml";
        view.savePaths = {chosen.string()};
        presenter().downloadOneKey();
        EXPECT_FALSE(std::filesystem::exists(chosen));
        EXPECT_EQ(view.informations,
                  std::vector<std::string>{"Erro ao baixar xml, tentado pelo site ao fechar essa mensagem..."});
        EXPECT_EQ(view.openedUrls, std::vector<std::string>{"https://consulta.example/nfe?chave=" + kKey});
    }
    // Checked after both rounds: a failed single download never runs the after-action, unlike the
    // batch, which runs it even when keys fail.
    EXPECT_EQ(afterActions, 0);
}

// With chEx ticked the work is left to the browser: the pages open in a fixed order, extension,
// consultation, viewer. The deletion still runs once, but no request is sent and no save dialog
// appears.
TEST_F(KeyDownloadPresenterTest, SingleDownloadWithSiteTickedOpensThreePagesAndWritesNothing) {
    RecordingServer server;
    pointAt(server.base());
    view.at("chEx", FakeView::Use::Check).checked = true;
    view.inputs = {kKey};
    presenter().downloadOneKey();
    EXPECT_EQ(view.openedUrls,
              (std::vector<std::string>{"https://extensao.example/baixar", "https://consulta.example/nfe?chave=" + kKey,
                                        "https://app.visualizador.example:8443/inicio"}));
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(view.saveRequests.empty());
}

// A key without digits would name the file ".xml": it is refused before the save dialog.
TEST_F(KeyDownloadPresenterTest, CancelledInputOrAKeyWithoutDigitsIsRefused) {
    RecordingServer server;
    pointAt(server.base());
    // An empty answer takes the same path as text without digits, so cancelling needs no case of
    // its own and gives the same message.
    for (const std::string typed : {"", "sem chave", "NFe"}) {
        view.inputs = {typed};
        view.informations.clear();
        presenter().downloadOneKey();
        EXPECT_TRUE(view.saveRequests.empty()) << typed;
        EXPECT_EQ(view.informations, std::vector<std::string>{web::kKeyWithoutDigits}) << typed;
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(afterActions, 0);
}

// The compact answer and the indented text expected in the log. "itens" stays ahead of "emitente",
// so the fields must keep the order in which they were served and not be sorted by name.
const std::string kViewerData = R"({"chave":"x","itens":[1,2],"emitente":{"nome":"ACME"}})";
const std::string kViewerJson = "{\n    \"chave\": \"x\",\n    \"itens\": [\n        1,\n        2\n    ],\n"
                                "    \"emitente\": {\n        \"nome\": \"ACME\"\n    }\n}";

// Paths containing "/data/" get the JSON with the default success status; every other path gets
// the XML text with xmlStatus. A test can thus make the XML request fail while the data request
// succeeds.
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

TEST_F(KeyDownloadPresenterTest, ViewerDownloadLogsTheDataFillsTheMemoSavesTheFileAndAsksToOpenIt) {
    // The line ends are mixed on purpose. The memo keeps them as received, while the file gets a
    // carriage return before the first line feed and no second one before the other.
    RecordingServer server(viewer(200, "<nfeProc>\n<NFe/>\r\n</nfeProc>"));
    pointAt(server.base());
    // The words before the key must be dropped: the log and the file name below hold the bare key.
    view.at("cbbChaves", FakeView::Use::Text).text = "Chave: " + kKey;
    view.answers = {app::Answer::Yes};
    presenter().downloadFromViewer();

    EXPECT_EQ(server.requests().size(), 2u);
    // The data and the key form a single log entry joined by a line feed, not two entries.
    EXPECT_EQ(view.logLines,
              (std::vector<std::string>{"-------------NFe encontrada--------------", kViewerJson + "\n" + kKey}));
    EXPECT_EQ(view.text("mXML"), "<nfeProc>\n<NFe/>\r\n</nfeProc>");
    EXPECT_EQ(readFile(staged(kKey + ".xml")), "<nfeProc>\r\n<NFe/>\r\n</nfeProc>");
    EXPECT_EQ(view.questions, std::vector<std::string>{"XML baixado, deseja abrir?"});
    // Answering Yes passes the stored file to the third callback; the 404 test answers No and
    // expects no call.
    EXPECT_EQ(pdfs, std::vector<std::filesystem::path>{staged(kKey + ".xml")});
    EXPECT_EQ(view.waitCursorShown, 2);
}

// The status decides: below 500 the body is stored like any answer, here the JSON error of a 404,
// while 500 throws before memo or file is touched. The second half therefore expects the first
// half's content.
TEST_F(KeyDownloadPresenterTest, ViewerErrorBelow500IsSavedAnd500LeavesMemoAndFileAlone) {
    {
        RecordingServer server(viewer(404, "{\"erro\":\"nao achou\"}"));
        pointAt(server.base());
        view.at("cbbChaves", FakeView::Use::Text).text = kKey;
        view.answers = {app::Answer::No};
        presenter().downloadFromViewer();
        EXPECT_EQ(readFile(staged(kKey + ".xml")), "{\"erro\":\"nao achou\"}");
        EXPECT_TRUE(pdfs.empty());
    }
    RecordingServer failing(viewer(500, "falha interna"));
    pointAt(failing.base());
    // Emptied so that the later check proves the failed download asked nothing.
    view.questions.clear();
    EXPECT_THROW(presenter().downloadFromViewer(), std::runtime_error);
    EXPECT_EQ(view.text("mXML"), "{\"erro\":\"nao achou\"}");
    EXPECT_EQ(readFile(staged(kKey + ".xml")), "{\"erro\":\"nao achou\"}");
    EXPECT_TRUE(view.questions.empty());
    // The cursor must be restored on the exception path too.
    EXPECT_FALSE(view.waitCursor);
}

// Each check replaces the whole panel: "antes" disappears with the first answer, and an answer
// that is not JSON leaves the panel empty instead of keeping the previous result.
TEST_F(KeyDownloadPresenterTest, CheckReplacesTheLogByTheLatestJsonAnswer) {
    RecordingServer server(viewer(200, ""));
    pointAt(server.base());
    view.logLines = {"antes"};
    view.at("cbbChaves", FakeView::Use::Text).text = kKey;
    auto buttons = presenter();
    buttons.checkViewer();
    EXPECT_EQ(view.logLines, std::vector<std::string>{kViewerJson});
    RecordingServer notJson(
        [](const RecordedRequest&, httplib::Response& r) { r.set_content("<html/>", "text/html"); });
    pointAt(notJson.base());
    buttons.checkViewer();
    EXPECT_TRUE(view.logLines.empty());
}

// The eight characters, one of them padding, decode to the five bytes "%PDF-". With an empty memo
// the same button must report an error in a box and not throw.
TEST_F(KeyDownloadPresenterTest, TheBase64PdfOfTheMemoIsReportedInABox) {
    view.at("mXML", FakeView::Use::Text).text = "JVBERi0=";
    auto buttons = presenter();
    buttons.saveBase64Pdf();
    const auto written = download.base64PdfFile();
    EXPECT_EQ(view.informations.back(), "Arquivo PDF gerado com sucesso em: " + written.string());
    EXPECT_EQ(readFile(written), "%PDF-");
    view.at("mXML", FakeView::Use::Text).text = "";
    buttons.saveBase64Pdf();
    EXPECT_EQ(view.informations.back(), "Erro ao gerar o arquivo PDF: o texto não tem conteúdo em base64; nenhum "
                                        "arquivo foi gravado.");
}

} // namespace
