// The web services on the real window, against servers of the test's own: a key typed into the box joins the
// list and "Baixar Varias NFe's" fetches it into the staging folder; Enter in the CNPJ box fills the company
// record, the grid, the capital and the history; Enter in the birth date runs the CPF lookup.
#include "DeepJson.h"
#include "RecordingServer.h"
#include "WindowFixture.h"
#include "app/ui/RadioGroup.h"
#include "store/workspace/HistoryFile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <fstream>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Plays whole user sessions on the real window, with a local server in place of the web services.
// Each test first writes Gondar.ini with the server's address, then opens the window, shows a
// page, and types or clicks as a person would. It then compares three sides: the requests the
// server recorded, the text in the controls and the files in the workspace. Errors come up in
// modal boxes, which a timer has to read and close while the triggering call is still blocked.
const std::string kKey = "42211275277525000178550030000276771368212013";

TEST_F(WindowTest, TypedKeyIsAddedAndTheBatchDownloadsItIntoTheStagingFolder) {
    RecordingServer server([](const RecordedRequest& request, httplib::Response& response) {
        if (request.path == "/api/ProductInvoices/" + kKey + "/xml")
            response.set_content("<nfeProc/>", "text/xml");
        else
            response.status = 404;
    });
    // The settings are written before openWindow, so the window finds them from its start.
    std::ofstream(folder.path() / "Gondar.ini") << "[General]\nUrlApiNFeXml=" << server.base() << "/api\n"
                                                << "UrlPaginaConsultaNFe=https://consulta.example/?c=\n";
    openWindow({});
    showPage("tbNFe");
    find<app::RadioGroup>("rgXMLs")->setSelectedIndex(2); // "Nenhum"
    auto* keys = find<QComboBox>("cbbChaves");
    focus(keys);
    // No Enter follows: the key has its full 44 digits, and typing the last one is enough to add
    // it.
    QTest::keyClicks(keys, QString::fromStdString(kKey));
    QApplication::processEvents();
    ASSERT_EQ(keys->count(), 1);
    EXPECT_EQ(keys->itemText(0).toStdString(), kKey);
    // The box is emptied once its key has joined the list, ready for the next one.
    EXPECT_EQ(keys->currentText(), "");

    find<QAbstractButton>("Button7")->click();
    QApplication::processEvents();
    // One key in the list gives exactly one request.
    EXPECT_EQ(server.requests().size(), 1u);
    std::ifstream staged(folder.path() / "xmls" / (kKey + ".xml"));
    std::string content((std::istreambuf_iterator<char>(staged)), {});
    EXPECT_EQ(content, "<nfeProc/>");
    const QString log = find<QPlainTextEdit>("Memo1")->toPlainText();
    // The end of the log is matched as a block, which also fixes the order of heading, file name
    // and closing rule.
    EXPECT_TRUE(
        log.contains(QString::fromStdString("Chave Add: " + kKey + "\n")) &&
        log.endsWith(QString::fromStdString("Baixando XMLs...\n" + kKey + ".xml\n-----------------------------")))
        << log.toStdString();

    window->close();
    std::ifstream saved(folder.path() / "Chaves.txt");
    std::string line;
    std::getline(saved, line);
    // getline removes only the line feed, so the comparison stops at 44 characters and ignores a
    // carriage return left at the end of the line.
    EXPECT_EQ(line.substr(0, 44), kKey);
}

TEST_F(WindowTest, EnterInTheKeyBoxAddsAShortKeyOnceAndMovesOn) {
    openWindow({});
    showPage("tbNFe");
    auto* keys = find<QComboBox>("cbbChaves");
    // The first round adds the key, and the second types the same one to meet the duplicate case.
    for (int round = 0; round < 2; ++round) {
        focus(keys);
        QTest::keyClicks(keys, "12-3");
        press(Qt::Key_Return);
        // Enter moves the focus on in both rounds, whether the key was new or already known.
        EXPECT_EQ(QApplication::focusWidget(), find("btnClear"));
    }
    ASSERT_EQ(keys->count(), 1);
    // The key is stored without its punctuation, so 12-3 becomes 123.
    EXPECT_EQ(keys->itemText(0), "123");
    EXPECT_EQ(keys->currentText(), "12-3"); // a known key stays typed
    EXPECT_TRUE(find<QPlainTextEdit>("Memo1")->toPlainText().endsWith("Chave Add: 123\nJá existe: 123"));
}

// Answers every request with 200 and the body.
RecordingServer::Reply answeringWith(std::string body) {
    // The body is copied into the reply, which is still in use after this function has returned.
    return [body](const RecordedRequest&, httplib::Response& r) { r.set_content(body, "application/json"); };
}

TEST_F(WindowTest, EnterInTheCnpjBoxFillsTheRecordAndTheHistoryThenAnEntryIsLookedUpAgain) {
    RecordingServer server(answeringWith(R"({"nome":"EMPRESA TESTE LTDA","status":"OK","capital_social":"5000.00",)"
                                         R"("qsa":[{"nome":"SOCIO"}],"uf":"SP"})"));
    std::ofstream(folder.path() / "Gondar.ini") << "[General]\nUrlApiCNPJ=" << server.base() << "\n";
    openWindow({});
    showPage("tbCNPJ");
    // Nothing is typed: the mask's starting text, 00.000.000/0000-00, is sent as fourteen zeros
    // without punctuation.
    focus(find("EditCNPJ"));
    press(Qt::Key_Return);

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/v1/cnpj/00000000000000");
    EXPECT_EQ(find<QLineEdit>("db_nome")->text(), "EMPRESA TESTE LTDA");
    // The list of partners is shown as its JSON text, not broken up into fields.
    EXPECT_EQ(find<QPlainTextEdit>("DBMemo1")->toPlainText(), R"([{"nome":"SOCIO"}])");
    // The service's 5000.00 is shown as Brazilian currency, with a point for thousands and a comma
    // for decimals.
    EXPECT_EQ(find<QLineEdit>("Edit2")->text(), "R$ 5.000,00");
    auto* grid = find<QTableView>("DBGrid2")->model();
    ASSERT_EQ(grid->columnCount(), 30);
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), "atividade_principal");
    EXPECT_EQ(grid->data(grid->index(0, 18)).toString(), "SP"); // uf
    auto* history = find<QComboBox>("cbCNPJHistorico");
    // The empty entry comes first, and the number just looked up follows it in masked form.
    ASSERT_EQ(history->count(), 2);
    EXPECT_EQ(history->itemText(1), "00.000.000/0000-00");

    // Another number is put in the box, so the second request can only match if the lookup takes
    // its number from the history entry.
    find<QLineEdit>("EditCNPJ")->setText("11222333000181");
    history->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which Qt reserves for a user's choice,
    // so the signal is emitted by hand.
    history->activated(1);
    QApplication::processEvents();
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].path, "/v1/cnpj/00000000000000");
    EXPECT_EQ(find<QLineEdit>("EditCNPJ")->text(), "00.000.000/0000-00");
}

TEST_F(WindowTest, CpfLookupRunsFromTheBirthDateAndAnUntouchedDateGoesToTheErrorBox) {
    RecordingServer server(answeringWith(R"({"naturalPerson":{"name":"JOSE","status":"Regular",)"
                                         R"("federalTaxNumber":"12345678909","createdOn":"2024-03-01T15:04:05"}})"));
    std::ofstream(folder.path() / "Gondar.ini")
        << "[General]\nUrlApiPessoaFisica=" << server.base() << "/NaturalPeople/Basicinfo/taxNumber\n";
    openWindow({});
    showPage("tbCPF");
    find<QLineEdit>("edtCPF")->setText("123.456.789-09");

    QString shown;
    // Armed before the click because the error box blocks inside it. The timer then fires in the
    // box's own event loop, reads the text and closes it, which lets the click return.
    QTimer::singleShot(0, window.get(), [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    find<QAbstractButton>("btnConsCPF")->click();
    QApplication::processEvents();
    EXPECT_TRUE(shown.endsWith("' is not a valid date")) << shown.toStdString();
    // The date is checked before anything is sent, so the server has seen no request.
    EXPECT_TRUE(server.requests().empty());

    auto* birth = find<QLineEdit>("mkNascimento");
    focus(birth);
    // The mask has fixed positions, so typing has to begin at the first one for the digits to land
    // in day, month and year.
    birth->setCursorPosition(0);
    QTest::keyClicks(birth, "17051990");
    press(Qt::Key_Return);
    ASSERT_EQ(server.requests().size(), 1u);
    // 17/05/1990 travels as 1990-05-17, and the CPF goes without its punctuation.
    EXPECT_EQ(server.requests()[0].path, "/NaturalPeople/Basicinfo/taxNumber/12345678909/1990-05-17");
    EXPECT_EQ(find<QLineEdit>("DBEdit35")->text(), "JOSE");
    // The status Regular is shown in green.
    EXPECT_EQ(find<QLineEdit>("DBEdit14")->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(find<QLineEdit>("edtDataHora")->text(), "01/03/2024 15:04:05");
}

// Runs the action and gives back the text of the box it opened, closing it.
template <class Action> QString boxOf(QWidget* window, Action action) {
    QString shown;
    // Has to be set before the action, which does not return while its box is open. The
    // processEvents call further down gives the timer its turn when no box appeared, before the
    // captured variable goes out of scope; the result is then empty.
    QTimer::singleShot(0, window, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    action();
    QApplication::processEvents();
    return shown;
}

TEST_F(WindowTest, DeeplyNestedLookupAnswersGoToTheErrorBoxAndTheHistoriesAreStillWrittenAtClose) {
    // One body serves both lookups: it has the fields of the company and of the person, and arrays
    // nested 50,000 deep under qsa.
    RecordingServer server(
        answeringWith(R"({"naturalPerson":{"name":"X"},"status":"OK","qsa":)" + nestedArrays(50'000) + "}"));
    std::ofstream(folder.path() / "Gondar.ini")
        << "[General]\nUrlApiCNPJ=" << server.base() << "\nUrlApiPessoaFisica=" << server.base() << "/taxNumber\n";
    std::ofstream(folder.path() / "cnpjs.txt") << "\r\n11.222.333/0001-81\r\n";
    // Read with the same function as at the end, so the comparison is of entries and not of line
    // endings.
    const auto before = store::readHistoryFile(folder.path() / "cnpjs.txt").entries;
    openWindow({});
    showPage("tbCNPJ");
    focus(find("EditCNPJ"));
    EXPECT_EQ(boxOf(window.get(), [] { press(Qt::Key_Return); }).toStdString(), deepAnswerRefusal("CNPJ"));
    // The empty entry and the one from the file: a refused answer adds nothing to the history.
    EXPECT_EQ(find<QComboBox>("cbCNPJHistorico")->count(), 2);

    showPage("tbCPF");
    find<QLineEdit>("edtCPF")->setText("123.456.789-09");
    find<QLineEdit>("mkNascimento")->setText("17/05/1990");
    EXPECT_EQ(boxOf(window.get(), [&] { find<QAbstractButton>("btnConsCPF")->click(); }).toStdString(),
              deepAnswerRefusal("CPF"));
    // Both lookups did reach the server, so it is the answer that is refused and not the request.
    EXPECT_EQ(server.requests().size(), 2u);

    window->close();
    EXPECT_EQ(store::readHistoryFile(folder.path() / "cnpjs.txt").entries, before);
}

} // namespace
