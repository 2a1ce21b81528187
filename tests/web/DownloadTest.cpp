// Downloads by access key against servers of the test's own: the exact requests, one result per key, the files,
// the lines reported, and the faults (refused, silent, oversized, server errors, planted links, a killed run).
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

// Runs NfeDownload against local servers and checks three sides of a download: the requests
// received, the results or exceptions returned, and what is left on disk. downloadKeys and
// downloadOne fetch a key's XML straight into a file, while fetchViewerXml returns the XML and
// leaves writing it to a later saveViewerXml. The PDF tests need no server, since saveBase64Pdf
// decodes text it is given. Tests share the fixture's workspace, settings and progress, so an
// address must be set before the call and progress.lines cleared between rounds.
const std::string kXml = "<?xml version=\"1.0\"?>\n<nfeProc>\n<NFe/>\n</nfeProc>";
const std::string kSeparator = "-----------------------------";

class DownloadTest : public WebTest {
protected:
    std::filesystem::path staged(const std::string& name) const { return workspace.stagingFolder() / name; }
    // The names are sorted because directory iteration has no fixed order. A missing folder counts
    // as empty, so this also works when a failed download has not created it.
    std::vector<std::string> stagedNames() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(workspace.stagingFolder())) return names;
        for (const auto& entry : std::filesystem::directory_iterator(workspace.stagingFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Keeps the order of the results, so it shows which entries wrote files and in what sequence,
    // unlike the sorted stagedNames.
    std::vector<std::string> written(const std::vector<web::KeyDownload>& results) const {
        std::vector<std::string> names;
        for (const auto& result : results)
            if (result.written()) names.push_back(result.file.filename().string());
        return names;
    }

    // Holds the fixture's own settings, so an address set later in a test reaches this object too;
    // the tests that switch servers halfway depend on it.
    web::NfeDownload download{workspace, settings, http};
};

// Answers the XML of a key with 200, every other key with 404 and an error page.
RecordingServer::Reply serveOnly(const std::string& key) {
    // The key is copied into the lambda because the server uses it long after serveOnly has
    // returned.
    return [key](const RecordedRequest& request, httplib::Response& response) {
        if (request.path == "/v2/ProductInvoices/" + key + "/xml") {
            response.set_content(kXml, "application/xml");
        } else {
            response.status = 404;
            response.set_content("<html>não encontrado</html>", "text/html");
        }
    };
}

TEST_F(DownloadTest, EveryEntryGetsItsResultAndOnlySuccessesLeaveFiles) {
    const std::string missing(44, '9');
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    // The entries are a key with blanks around it, an unknown key, the same unknown key wrapped in
    // path steps, and a text that holds no key.
    const auto results =
        download.downloadKeys({" " + kKey + " ", missing, "../../" + missing + "/..", "sem"}, progress);

    // Three requests for four entries: "sem" is refused before the network, while the unknown key
    // is asked for twice, so repeated keys are not merged.
    ASSERT_EQ(server.requests().size(), 3u);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/v2/ProductInvoices/" + kKey + "/xml");
    EXPECT_EQ(server.requests()[2].path, "/v2/ProductInvoices/" + missing + "/xml"); // no "../" reaches the server
    EXPECT_EQ(stagedNames(), std::vector<std::string>{kKey + ".xml"});               // no error page, no partial file
    EXPECT_EQ(readFile(staged(kKey + ".xml")), kXml);

    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].entry, " " + kKey + " ");
    EXPECT_EQ(results[0].key, kKey);
    EXPECT_EQ(results[0].file, staged(kKey + ".xml"));
    EXPECT_EQ(results[0].error, "");
    // Both entries come down to the same key, yet each has its own result, so results can be
    // matched to entries by position.
    for (int failed : {1, 2}) {
        EXPECT_FALSE(results[failed].written());
        EXPECT_EQ(results[failed].key, missing);
        EXPECT_EQ(results[failed].error, "Falha ao baixar a chave " + missing);
    }
    EXPECT_EQ(results[3].key, "");
    EXPECT_EQ(results[3].error, web::kKeyWithoutDigits);
    // The two failed keys add no progress line; their failure shows only in the results. A refused
    // entry does add one, with its original text in parentheses.
    EXPECT_EQ(progress.lines, (std::vector<std::string>{kSeparator, "Baixando XMLs...", kKey + ".xml",
                                                        std::string(web::kKeyWithoutDigits) + " (sem)", kSeparator}));
}

TEST_F(DownloadTest, AnEmptyListStillReportsItsSeparatorsAndAnUnsetApiSendsNothing) {
    RecordingServer server;
    pointAt(server.base());
    EXPECT_TRUE(download.downloadKeys({}, progress).empty());
    EXPECT_EQ(progress.lines, (std::vector<std::string>{kSeparator, "Baixando XMLs...", kSeparator}));

    settings.set("UrlApiNFeXml", "");
    progress.lines.clear();
    // The missing address is noticed before the first separator is reported, so the caller gets an
    // exception and no half-begun report.
    EXPECT_THROW(download.downloadKeys({kKey}, progress), std::runtime_error);
    EXPECT_THROW(download.requireProductInvoiceApi(), std::runtime_error);
    EXPECT_TRUE(progress.lines.empty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DownloadTest, AStopAskedBetweenKeysEndsTheListThere) {
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    struct StopAfterFirst final : store::Progress {
        void log(std::string_view) override {}
        void step(std::string_view) override {}
        // Answers no the first time and yes from then on. The first key therefore goes through and
        // the list ends before the second.
        bool stopRequested() override { return asked++ > 0; }
        int asked = 0;
    } stopping;
    const auto results = download.downloadKeys({kKey, std::string(44, '9')}, stopping);
    // A key that was not reached has no result at all, so after a stop the results may be fewer
    // than the entries.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(DownloadTest, OneKeyGoesIntoTheChosenFileOnlyWhenTheApiGivesIt) {
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    const auto chosen = folder.path() / "escolhido.xml";
    EXPECT_TRUE(download.downloadOne(kKey, chosen));
    EXPECT_EQ(readFile(chosen), kXml);
    const auto other = folder.path() / "outro.xml";
    // A key the service does not have is reported by the return value and not by an exception, and
    // the chosen file is not created.
    EXPECT_FALSE(download.downloadOne(std::string(44, '9'), other));
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(download.consultationPage(kKey), "https://consulta.example/nfe?chave=" + kKey);
    EXPECT_EQ(download.sitePages(kKey),
              (std::vector<std::string>{"https://extensao.example/baixar", "https://consulta.example/nfe?chave=" + kKey,
                                        "https://app.visualizador.example:8443/inicio"}));
}

const std::string kViewerData = R"({"chave":"x","itens":[1,2],"emitente":{"nome":"ACME"}})";
// The keys keep the order of the answer: itens comes before emitente, which a JSON type that sorts
// its keys would turn round. The indent is four spaces.
const std::string kViewerJson = "{\n    \"chave\": \"x\",\n    \"itens\": [\n        1,\n        2\n    ],\n"
                                "    \"emitente\": {\n        \"nome\": \"ACME\"\n    }\n}";

// The viewer service answers its data request with `data` and its XML request with `xmlStatus` and `xml`.
RecordingServer::Reply viewer(int xmlStatus, std::string xml, std::string data = kViewerData) {
    return [xmlStatus, xml, data](const RecordedRequest& request, httplib::Response& response) {
        // The two requests differ in their path. The data request is answered with 200 whatever
        // xmlStatus says, so a test can make the XML request fail alone.
        if (request.path.find("/data/") != std::string::npos) {
            response.set_content(data, "application/json");
        } else {
            response.status = xmlStatus;
            response.set_content(xml, "text/plain");
        }
    };
}

TEST_F(DownloadTest, TheViewerGetsBothRequestsExactlyAndTheXmlIsSavedWithCrLf) {
    // One line ends in LF and the next in CRLF, so the saved file shows whether an existing CRLF
    // is left as it is.
    RecordingServer server(viewer(200, "<nfeProc>\n<NFe/>\r\n</nfeProc>"));
    pointAt(server.base());
    // The words before the key are dropped: both paths, both bodies and the returned key hold the
    // bare key.
    const web::ViewerXml xml = download.fetchViewerXml("Chave: " + kKey, progress);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The order is part of the check: the data request goes first, then the one for the XML.
    const auto& data = requests[0];
    EXPECT_EQ(data.method, "POST");
    EXPECT_EQ(data.path, "/api/v1/get/nfe/data/APIAPP/" + kKey);
    EXPECT_EQ(data.body, kKey);
    EXPECT_EQ(data.header("Content-Type"), "application/json");
    EXPECT_EQ(data.header("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(data.header("Accept-Charset"), "utf-8, *;q=0.8");

    const auto& request = requests[1];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/v1/get/nfe/xml/" + kKey);
    EXPECT_EQ(request.body, kKey);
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
    // The count matters as much as the value: an HTTP library adds headers such as Host,
    // User-Agent and Accept by itself, and a second copy beside the one set here would go
    // unnoticed if only the value were compared.
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(request.header(name), value) << name;
        EXPECT_EQ(request.headerCount(name), 1u) << name;
    }

    // The formatted data and the key form a single progress entry with a line break inside, not
    // two entries.
    EXPECT_EQ(progress.lines,
              (std::vector<std::string>{"-------------NFe encontrada--------------", kViewerJson + "\n" + kKey}));
    EXPECT_EQ(xml.key, kKey);
    // Fetching leaves the line ends as they were received. Only saveViewerXml changes them,
    // turning the lone LF into CRLF without doubling the CR of the other line.
    EXPECT_EQ(xml.xml, "<nfeProc>\n<NFe/>\r\n</nfeProc>");
    EXPECT_EQ(download.saveViewerXml(xml), staged(kKey + ".xml"));
    EXPECT_EQ(readFile(staged(kKey + ".xml")), "<nfeProc>\r\n<NFe/>\r\n</nfeProc>");
}

TEST_F(DownloadTest, AViewerErrorBelow500IsTheXmlAnd500OrMoreIsAnError) {
    RecordingServer notFound(viewer(404, "{\"erro\":\"nao achou\"}"));
    pointAt(notFound.base());
    // The caller gets the body of a 404 as if it were the XML, so a returned ViewerXml does not
    // prove that the text is an invoice.
    EXPECT_EQ(download.fetchViewerXml(kKey, progress).xml, "{\"erro\":\"nao achou\"}");
    RecordingServer failing(viewer(500, "falha interna"));
    pointAt(failing.base());
    EXPECT_THROW(download.fetchViewerXml(kKey, progress), std::runtime_error);
}

TEST_F(DownloadTest, AnUnreachableOrSilentViewerIsATransportErrorAndItsDataRequestIsSilent) {
    SilentServer silent;
    // A refused connection fails at once and a silent server only by time-out; both must surface
    // as the same exception type.
    for (const std::string& base : {refusedBase(), silent.base()}) {
        pointAt(base);
        EXPECT_THROW(download.fetchViewerXml(kKey, progress), web::TransportError) << base;
        EXPECT_TRUE(progress.lines.empty());
        EXPECT_FALSE(std::filesystem::exists(staged(kKey + ".xml")));
    }
}

TEST_F(DownloadTest, TheCheckGivesTheLatestJsonAnswerAndKeepsItWhenTheServiceIsAway) {
    RecordingServer server(viewer(200, ""));
    pointAt(server.base());
    EXPECT_EQ(download.checkViewerData(kKey, progress), kViewerJson);
    // The order of the three checks matters: the first stores an answer in the download object,
    // and this one gets it back because no new answer arrived.
    pointAt(refusedBase());
    EXPECT_EQ(download.checkViewerData(kKey, progress), kViewerJson); // the most recent answer still
    RecordingServer notJson(
        [](const RecordedRequest&, httplib::Response& r) { r.set_content("<html/>", "text/html"); });
    pointAt(notJson.base());
    // An answer that is not JSON is still an answer: it gives an empty text and not the remembered
    // one.
    EXPECT_EQ(download.checkViewerData(kKey, progress), "");
    EXPECT_TRUE(progress.lines.empty());
}

TEST_F(DownloadTest, DeeplyNestedViewerDataIsRefusedInAnErrorLineAndTheXmlStillComes) {
    const std::string refusal = "Erro: " + deepAnswerRefusal("dados da NF-e");
    // The second text is the tight case: the object adds one level to 32 arrays, which makes 33.
    // The first is far beyond the limit.
    for (const std::string& data : {nestedArrays(50'000), R"({"nfe":)" + nestedArrays(32) + "}"}) {
        RecordingServer server(viewer(200, "<nfeProc/>", data));
        pointAt(server.base());
        progress.lines.clear();
        // The refusal is a progress line and not an exception here, so the request for the XML
        // still follows.
        EXPECT_EQ(download.fetchViewerXml(kKey, progress).xml, "<nfeProc/>");
        EXPECT_EQ(progress.lines, std::vector<std::string>{refusal});
        progress.lines.clear();
        EXPECT_EQ(download.checkViewerData(kKey, progress), "");
        EXPECT_EQ(progress.lines, std::vector<std::string>{refusal});
    }
}

TEST_F(DownloadTest, Base64IsDecodedSkippingBlanksAndSaysHowItWent) {
    const auto file = folder.path() / "nf.pdf";
    // Without blanks the text is JVBERi0xLj0=, whose groups decode to %PD, F-1 and ".=". The last
    // = of the file is therefore content, not padding that slipped through.
    const auto written = download.saveBase64Pdf("JVBE\r\nRi0x Lj0=\n", file);
    EXPECT_TRUE(written.written);
    EXPECT_EQ(readFile(file), "%PDF-1.=");
    EXPECT_EQ(written.message, "Arquivo PDF gerado com sucesso em: " + file.string());

    // The parent folder does not exist and is not created. Only the start of the message is
    // compared, as the rest may depend on the system.
    const auto failed = download.saveBase64Pdf("JVBE", folder.path() / "nao-existe" / "nf.pdf");
    EXPECT_FALSE(failed.written);
    EXPECT_EQ(failed.message.rfind("Erro ao gerar o arquivo PDF: ", 0), 0u) << failed.message;
}

// An empty PDF is no PDF: a memo without base64 content is an error and writes nothing.
TEST_F(DownloadTest, Base64WithoutContentIsAnErrorAndWritesNoFile) {
    // Four ways to have nothing to decode: no text, only blanks, only padding, and only characters
    // outside the base64 alphabet.
    for (const std::string memo : {"", " \r\n", "===", "#$%"}) {
        const auto file = folder.path() / "vazio.pdf";
        const auto result = download.saveBase64Pdf(memo, file);
        EXPECT_FALSE(result.written) << memo;
        EXPECT_EQ(result.message, "Erro ao gerar o arquivo PDF: o texto não tem conteúdo em base64; nenhum "
                                  "arquivo foi gravado.")
            << memo;
        EXPECT_FALSE(std::filesystem::exists(file)) << memo;
    }
}

// The system's temporary folder is shared: links planted there under nf.pdf and nf.pdf.part are not followed,
// the PDF goes to a folder of the process's own that no one else can enter, and that folder goes with the
// download object.
TEST_F(DownloadTest, TheBase64PdfGoesToAPrivateFolderWhateverIsPlantedInTheSharedOne) {
    const auto shared = folder.path() / "tmp";
    std::filesystem::create_directory(shared);
    const char* previous = std::getenv("TMPDIR");
    // The value is copied now because setenv may invalidate the text that getenv points to. Later
    // the pointer is only tested for null.
    const std::string previousTmp = previous ? previous : "";
    ::setenv("TMPDIR", shared.c_str(), 1);
    const auto victim = folder.path() / "victim";
    writeFile(victim, "intact");
    // The three links lead to the same file, so a write through any of them would change its text.
    for (const char* name : {"nf.pdf", "nf.pdf.part", "nf.pdf.tmp"})
        std::filesystem::create_symlink(victim, shared / name);

    std::filesystem::path written;
    {
        // The object is made after TMPDIR has changed, so that its folder lands in the shared one,
        // and has a scope of its own, so that its destructor runs before the last check.
        web::NfeDownload operation(workspace, settings, http);
        written = operation.base64PdfFile();
        EXPECT_TRUE(operation.saveBase64Pdf("JVBERi0=", written).written);
        EXPECT_EQ(readFile(written), "%PDF-");
        EXPECT_EQ(written.filename(), "nf.pdf");
        // Exactly one folder lies between the shared one and the PDF, and that is the one whose
        // permissions are compared next.
        EXPECT_EQ(written.parent_path().parent_path(), shared);
        EXPECT_EQ(std::filesystem::status(written.parent_path()).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
    // A variable that was unset is removed again and not set to an empty text. The checks above
    // are EXPECTs because an ASSERT would return early and leave TMPDIR changed for later tests.
    previous ? ::setenv("TMPDIR", previousTmp.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_EQ(readFile(victim), "intact");
    EXPECT_FALSE(std::filesystem::exists(written.parent_path()));
}

// A server that answers every key with its hostile body.
RecordingServer::Reply hostile(Hostile kind, std::uint64_t bytes, std::shared_ptr<Outpour> outpour) {
    // The copies include the shared pointer, so the Outpour lives as long as the handler, even
    // when the test keeps no reference to it.
    return [=](const RecordedRequest&, httplib::Response& r) { hostileBody(r, kind, bytes, outpour); };
}

// Neither an oversized answer (announced or not, ended or not) nor an empty one is a downloaded file: the key
// fails, and nothing of it stays in the staging folder, not even a temporary file.
TEST_F(DownloadTest, OversizedOrEmptyAnswersAreFailedDownloadsThatLeaveNothing) {
    // One byte over the limit is the smallest size that has to be refused, so a comparison off by
    // one would show.
    const std::uint64_t over = web::kXmlAnswerLimit + 1;
    for (const Hostile kind : {Hostile::WithLength, Hostile::Chunked, Hostile::AnnouncedOnly, Hostile::Endless,
                               Hostile::NoContent204, Hostile::Empty200}) {
        // Names the kind in each failure, as the checks below are the same for all of them.
        SCOPED_TRACE(nameOf(kind));
        RecordingServer server(hostile(kind, over, std::make_shared<Outpour>()));
        pointAt(server.base());
        const auto results = download.downloadKeys({kKey}, progress);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].error, "Falha ao baixar a chave " + kKey);
        EXPECT_FALSE(results[0].written());
        EXPECT_EQ(stagedNames(), std::vector<std::string>{});
    }
}

TEST_F(DownloadTest, ASlowOversizedDownloadIsStoppedAtItsBoundAndLeavesNoFile) {
    // Shared between the test and the server's handler: the handler records what it sent and the
    // test waits on it.
    const auto outpour = std::make_shared<Outpour>();
    RecordingServer server(hostile(Hostile::Trickle, 0, outpour));
    const auto place = folder.path() / "baixados";
    std::filesystem::create_directory(place);
    // A client that waits long: only the bound, not a time-out, ends the transfer early.
    web::CurlClient patient{web::Timeouts{std::chrono::milliseconds(1000), std::chrono::seconds(60)}};
    // The client is given at construction, so the patient one needs its own NfeDownload.
    web::NfeDownload operation(workspace, settings, patient);
    EXPECT_FALSE(operation.BaixarArquivoURL(server.base() + "/lento", place / "lento.xml", 32 * web::kKiB));
    // Waiting comes first because sent() is final only when the server has stopped. It is an
    // ASSERT since the amount would mean nothing otherwise.
    ASSERT_TRUE(outpour->waitUntilStopped()) << "the download was not stopped";
    // The allowance is far above the 32 KiB bound because socket buffers accept data that the
    // client does not read any more.
    EXPECT_LT(outpour->sent(), 8 * web::kMiB); // the trickle sends more than this before a time-out
    EXPECT_TRUE(std::filesystem::is_empty(place));
}

TEST_F(DownloadTest, AViewerXmlOverTheBoundOrEmptyIsAnErrorThatWritesNothing) {
    {
        RecordingServer server(viewer(200, std::string(web::kXmlAnswerLimit + 1, 'x')));
        pointAt(server.base());
        try {
            download.fetchViewerXml(kKey, progress);
            FAIL() << "an oversized XML was taken";
        } catch (const web::AnswerTooLarge& error) {
            // Only AnswerTooLarge is caught, so another exception fails the test, and the message
            // must tell the user the limit.
            EXPECT_NE(std::string(error.what()).find("resposta maior que o limite de 16 MB"), std::string::npos);
        }
    }
    RecordingServer empty(viewer(200, ""));
    pointAt(empty.base());
    EXPECT_THROW(download.fetchViewerXml(kKey, progress), std::runtime_error);
    EXPECT_EQ(stagedNames(), std::vector<std::string>{});
}

// Links planted in the staging folder under the names of a key's temporary files, and under the file's own
// name, are never written through; what an earlier download left there is gone after the next one.
TEST_F(DownloadTest, PlantedLinksAndLeftoversInTheStagingFolderAreNeverWrittenThrough) {
    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    std::filesystem::create_directories(workspace.stagingFolder());
    const auto victim = folder.path() / "victim";
    writeFile(victim, "intact");
    // The empty suffix puts a link under the final name itself. That one must be replaced by a
    // real file, while the others must be gone.
    for (const std::string suffix : {".part", ".tmp", ".a1b2c3d4.part", ""})
        std::filesystem::create_symlink(victim, staged(kKey + ".xml" + suffix));
    // A regular file with a different middle part, as another run would leave it: cleaning up has
    // to go by the key's name and not by one exact temporary name.
    writeFile(staged(kKey + ".xml.zz99zz99.part"), "metade de um download morto");

    download.downloadKeys({kKey}, progress);

    EXPECT_EQ(readFile(victim), "intact");
    EXPECT_EQ(stagedNames(), std::vector<std::string>{kKey + ".xml"});
    // symlink_status looks at the entry itself; status would follow a remaining link and report
    // the regular file behind it.
    EXPECT_EQ(std::filesystem::symlink_status(staged(kKey + ".xml")).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(readFile(staged(kKey + ".xml")), kXml);
}

// A download killed in the middle (SIGKILL, so nothing of ours runs) leaves its temporary file; the next
// download of that key removes it.
TEST_F(DownloadTest, TheTemporaryOfAKilledDownloadGoesWithTheNextDownload) {
    SilentServer listener; // accepts nothing by itself: the test answers by hand below
    std::filesystem::create_directories(workspace.stagingFolder());
    const pid_t child = ::fork();
    // The child does nothing but download and leaves through _exit, so it runs neither the rest of
    // the test nor the destructors that would delete folders the parent still uses.
    if (child == 0) {
        pointAt(listener.base());
        download.downloadKeys({kKey}, progress);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    // Blocks until the child has connected, so the bytes below go to its request.
    const int connection = listener.acceptOne();
    ASSERT_GE(connection, 0);
    // The header announces 1,000,000 bytes but at most 262,144 follow, so the child cannot finish
    // and its file stays temporary.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
    const std::string body(256 * 1024, 'x');
    ASSERT_EQ(::write(connection, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    // A partial write is enough, as the test needs only some bytes on disk.
    ASSERT_GT(::write(connection, body.data(), body.size()), 0);
    // The file must hold something: an empty .part would not show that the child was killed in the
    // middle of the transfer.
    const auto partial = [this] {
        for (const auto& name : stagedNames())
            if (name.ends_with(".part") && std::filesystem::file_size(staged(name)) > 0) return true;
        return false;
    };
    // Looks every 5 ms, up to 2000 times, for about ten seconds at most. Killing the child before
    // its file exists would leave nothing to clean up.
    for (int i = 0; i < 2000 && !partial(); ++i)
        ::usleep(5000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(connection);
    // Checked only after the child has been killed and waited for, because a failing ASSERT
    // returns at once and would leave the child behind. It also shows that the file outlived the
    // kill.
    ASSERT_TRUE(partial()) << "the child wrote no temporary file";

    RecordingServer server(serveOnly(kKey));
    pointAt(server.base());
    download.downloadKeys({kKey}, progress);
    EXPECT_EQ(stagedNames(), std::vector<std::string>{kKey + ".xml"});
    EXPECT_EQ(readFile(staged(kKey + ".xml")), kXml);
}

// The file of a key is named by the key the request carries, so distinct keys never share a file and a text
// without digits is refused instead of naming ".xml".
TEST_F(DownloadTest, EachKeyGetsTheFileOfItsOwnRequestAndKeysWithoutDigitsAreRefused) {
    // A key of 44 characters with letters inside: they must stay, whereas the NFe before the other
    // key must go.
    const std::string alphanumeric = "42211275ABCDEF000178550030000276771368212013";
    RecordingServer server([](const RecordedRequest& request, httplib::Response& response) {
        // The body repeats the request's path, so each file tells which request filled it and
        // swapped contents would show.
        response.set_content("<nfeProc>" + request.path + "</nfeProc>", "application/xml");
    });
    pointAt(server.base());
    const auto results = download.downloadKeys({"NFe" + kKey, alphanumeric, "sem digitos", "  ", "../.."}, progress);

    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(stagedNames(), (std::vector<std::string>{kKey + ".xml", alphanumeric + ".xml"}));
    EXPECT_EQ(written(results), (std::vector<std::string>{kKey + ".xml", alphanumeric + ".xml"}));
    for (const auto& key : {kKey, alphanumeric})
        EXPECT_EQ(readFile(staged(key + ".xml")), "<nfeProc>/v2/ProductInvoices/" + key + "/xml</nfeProc>");
    ASSERT_EQ(results.size(), 5u);
    // The last three entries hold no digit: words, blanks and bare path steps. None of them causes
    // a request, yet each has its result.
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(results[i].error, web::kKeyWithoutDigits) << results[i].entry;
    // The line is counted rather than the whole list compared, so the test does not depend on the
    // other lines reported.
    EXPECT_EQ(std::count(progress.lines.begin(), progress.lines.end(),
                         std::string(web::kKeyWithoutDigits) + " (sem digitos)"),
              1);
}

TEST_F(DownloadTest, TheViewerRefusesAKeyWithoutDigitsBeforeAnyRequest) {
    RecordingServer server(viewer(200, "<nfeProc/>"));
    pointAt(server.base());
    try {
        download.fetchViewerXml("chave?", progress);
        FAIL() << "a key without digits was downloaded";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), web::kKeyWithoutDigits);
    }
    // Covers the data request as well: the key is checked before the first of the viewer's two
    // requests.
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
