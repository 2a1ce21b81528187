/*
 * Builds the store, services and presenters of the main window, ties them together with callbacks
 * and passes the form's events on to them. The product listing is shared by most of them, and its
 * hooks keep the count label, the cancelled rows and the balance in step with it. The history
 * lists read in formShow are written back in formCloseQuery with the encoding remembered in
 * between. Most handlers let exceptions out; handle turns them into an error box.
 */
#include "app/shell/Menu.h"

#include "danfe/report/DivergencePdf.h"
#include "store/platform/WorkingSet.h"
#include "store/report/DivergenceCsv.h"
#include "store/report/DivergenceQuery.h"
#include "store/workspace/SharedStore.h"

#include <QDateTime>
#include <stdexcept>

namespace gondar::app {
namespace {

constexpr const char* kCnpjHistory = "cbCNPJHistorico";
constexpr const char* kDivergenceFilter = "PDF (*.pdf)|*.pdf|CSV (*.csv)|*.csv";

} // namespace

// Several members receive callbacks that capture this, so the object must stay at one address for
// as long as they may be called. The store gets beforeConnect as such a callback, which lets the
// database file be extracted when a connection is about to need it.
Menu::Menu(const std::filesystem::path& workspaceFolder, app::View& view, store::NumberFormat format,
           web::UpdateTrust trust)
    : view_(view), workspace_(workspaceFolder),
      store_(store::workspaceStore(workspace_.file("Gondar.ini"), [this] { return beforeConnect(); })),
      listing_(store_, std::move(format)), importedInvoices_(store_), conferring_(store_, listing_), scanCounting_(store_, listing_),
      staging_(workspace_), importing_(workspace_, store_, listing_, documents_),
      searching_(workspace_, store_, listing_), tableMaintenance_(workspace_, store_, listing_),
      conference_(view_, conferring_, listing_), scan_(view_, scanCounting_),
      blind_(view_, [] { return QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss").toStdString(); }),
      selectionPresenter_(view_, staging_),
      import_(view_, importing_, listing_), search_(view_, searching_), maintenance_(view_, tableMaintenance_),
      printing_(workspace_, documents_, view_),
      generatedNfe_(workspace_, listing_, documents_, view_, [this] { printing_.imprimir(); }),
      web_(workspace_, view_, listing_.format().locale(),
           {[this] { actApagarXmlsExecute(); }, [this] { runAfterAction(); },
            [this](const std::filesystem::path& file) { danfePdfOf(file); }},
           std::move(trust)) {
    printing_.renderer().Localidade(listing_.format().locale()); // the DANFe's date texts follow the window's
    // Reopening the listing through the same object, as chCegaClick does, is meant to pass here
    // too, so callers of open do not set the count themselves.
    listing_.hooks.afterOpen = [this] {
        view_.setText("lbQTD", std::to_string(listing_.rowCount()) + " produtos");
        cancelledRows_.refresh(importedInvoices_);
    };
    // The balance is refreshed both when a row is stored and when another row becomes current.
    listing_.hooks.afterPost = [this] { conference_.refreshBalance(); };
    listing_.hooks.afterScroll = [this] { conference_.refreshBalance(); };
    conference_.counted = [this] { warnWhenCancelled(); };
    scan_.counted = [this] { warnWhenCancelled(); };
}

void Menu::formCreate() {
    view_.setItems(kCnpjHistory, {""}); // the CNPJ history starts with one empty entry
    view_.setItems(kKeyListControl, {});
    // Wrapped in handle so that a failed extraction shows its error and the settings are still
    // loaded.
    handle([this] { workspace_.extrairDB(); });
    web_.loadSettings();
    web_.update().removePreviousExecutable();
}

void Menu::formShow() {
    workspace_.extrairDB(); // a failure ends the show early, after the error box
    openProductListing();
    loadHistoryFiles();
    if (const std::string logo = web_.settings().value("LogoDanfe"); !logo.empty()) {
        view_.setText("edtLogo", logo);
        // Setting the text alone would not reach the renderer; the exit handler passes the name
        // on, and also remembers it again.
        edtLogoExit(logo);
    }
    openDialogFilter_ = std::string(store::kXmlOpenFilter);
}

void Menu::refreshChangedRows() {
    try {
        listing_.reloadRows(store_.changedRows());
    } catch (const std::exception&) {
        // A server out of reach or a row locked for a moment: the rows are read again at the next call.
    }
}

void Menu::openProductListing() {
    try {
        // Without a database file the listing is simply not opened.
        if (std::filesystem::exists(workspace_.database())) listing_.open("SELECT * FROM produtos");
    } catch (...) {
        // The grid stays empty; every later query connects again and retries the seed.
    }
}

void Menu::loadHistoryFiles() {
    try {
        if (std::filesystem::exists(workspace_.file("cnpjs.txt"))) {
            auto list = store::readHistoryFile(workspace_.file("cnpjs.txt"));
            view_.setItems(kCnpjHistory, list.entries);
            // formCloseQuery writes the file back in this encoding.
            cnpjEncoding_ = list.encoding;
        }
        if (std::filesystem::exists(workspace_.file("Chaves.txt"))) {
            auto list = store::readHistoryFile(workspace_.file("Chaves.txt"));
            view_.setItems(kKeyListControl, list.entries);
            keyEncoding_ = list.encoding;
        }
    } catch (...) {
        // Unreadable history files are skipped.
    }
}

// The new version starts after the lists are written, so that it reads the ones of this session.
void Menu::formCloseQuery() {
    // Must come first: if the pending row cannot be saved, the exception leaves before the program
    // is swapped or a history file is written.
    savePendingEdit();
    const bool startNewVersion = web_.update().swapAtClose();
    store::writeHistoryFile(workspace_.file("cnpjs.txt"), view_.items(kCnpjHistory), cnpjEncoding_);
    store::writeHistoryFile(workspace_.file("Chaves.txt"), view_.items(kKeyListControl), keyEncoding_);
    if (startNewVersion) web_.update().startExecutable();
}

void Menu::savePendingEdit() {
    if (!listing_.isEditing()) return;
    try {
        listing_.saveOrDropPendingRow();
    } catch (const std::exception& error) {
        // Wraps the cause with the product code, so the user can tell which row holds up the
        // closing.
        throw std::runtime_error("O que foi digitado no produto " + listing_.fieldText("pCOD") +
                                 " não pôde ser gravado: " + error.what() +
                                 "\nCorrija o valor, ou cancele a edição, antes de fechar.");
    }
}

// Returns the path in every case, even when the extraction failed.
std::filesystem::path Menu::beforeConnect() {
    try {
        if (!std::filesystem::exists(workspace_.database())) workspace_.extrairDB();
    } catch (...) {
        // The connection attempt reports its own error.
    }
    return workspace_.database();
}

// Only exceptions derived from std::exception become an error box; anything else passes through to
// the caller.
void Menu::handle(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        view_.showError(error.what());
    }
}

void Menu::btnXMLsClick() {
    view_.processMessages();
    selectionPresenter_.selectAndStage(std::string(store::kStagingOpenFilter));
    app::workingSetTrim(view_);
    // Staging comes first because the after-action chosen in rgXMLs follows it.
    runAfterAction();
}

void Menu::filesDropped(const std::vector<std::string>& dropped) {
    view_.processMessages();
    selectionPresenter_.stageDropped(dropped);
    app::workingSetTrim(view_);
    runAfterAction();
}

// Goods of a cancelled invoice must not be received as if it stood: every count of one of its rows says so.
void Menu::warnWhenCancelled() {
    const auto invoice = cancelledRows_.invoiceOf(listing_, listing_.currentRow());
    if (!invoice) return;
    view_.log("ATENÇÃO: " + listing_.fieldText("pCOD") + " é da NF-e nº " + *invoice +
              ", CANCELADA: confira antes de receber a mercadoria");
}

// Index 0 and 1 each start an action; any other index does nothing.
void Menu::runAfterAction() {
    switch (view_.selectedIndex("rgXMLs")) {
    case 0:
        actGondarsExecute();
        break;
    case 1:
        btnImpNotasClick();
        break;
    default: // "Nenhum"
        break;
    }
}

// Entering it while a status filter lists its rows lists every row: the filter would tell the differences.
void Menu::chCegaClick() {
    // The toggle comes before the reads of active(), so both counting paths receive the new state
    // and agree on it.
    blind_.toggle();
    conference_.setBlind(blind_.active());
    scanCounting_.setBlind(blind_.active());
    if (blind_.active() && search_.activeFilter()) listing_.open("SELECT * FROM produtos");
    conference_.refreshBalance();
}

void Menu::divergenciasClick() {
    if (blind_.active()) // the report tells every difference; it is for after the count
        return view_.information("O relatório de divergências fica disponível ao sair da conferência cega.");
    const auto chosen = view_.saveFile({workspace_.folder().string(), "divergencias.pdf", kDivergenceFilter});
    if (!chosen) return;
    // The window's dialog gives the extension of the chosen kind; a name without either is a PDF.
    std::filesystem::path file = *chosen;
    // The suffix is appended to the name and replaces nothing: "maio" becomes "maio.pdf" and
    // "maio.06" becomes "maio.06.pdf".
    if (file.extension() != ".csv" && file.extension() != ".pdf") file += ".pdf";
    // Read only after a file was chosen, so a cancelled dialog costs no query.
    const store::DivergenceReport report = store::readDivergences(store_);
    if (file.extension() == ".csv")
        store::writeDivergenceCsv(report, file);
    else
        danfe::GravarDivergenciasPdf(report, QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm").toStdString(),
                                     file);
    view_.log("Relatório de divergências gravado em " + file.string());
}

void Menu::danfePdfOf(const std::filesystem::path& file) {
    // The collection is shared with the XML generation and the other print commands, so it is
    // emptied first to keep earlier documents out of this PDF; whatever it held is gone
    // afterwards.
    documents_.Clear();
    documents_.LoadFromFile(file.string());
    printing_.renderer().PathPDF(workspace_.stagingFolder().string());
    printing_.renderer().ImprimirDANFEPDF();
}

void Menu::checkBox1Click() {
    view_.setVisible("mXML", view_.isChecked("CheckBox1"));
}

void Menu::button5Click() {
    view_.clearLog();
}

void Menu::btnClearClick() {
    web_.keys().clear();
}

void Menu::edtLogoExit(const std::string& name) {
    // The returned text is a warning for the log, and an empty one means there is nothing to tell.
    const std::string aviso = printing_.renderer().Logo(name, workspace_.folder());
    if (!aviso.empty()) view_.log(aviso);
    // A name that cannot be stored is only logged; the renderer has already been given it.
    if (!web_.settings().remember("LogoDanfe", name))
        view_.log("Não foi possível guardar o logotipo em " + web_.settings().file().string());
}

} // namespace gondar::app

namespace gondar::app {

// Each button maps to one listing call, and Delete is the only one that asks first. Errors from
// the listing pass to the caller.
void Menu::dbnDadosClick(NavigatorButton button) {
    switch (button) {
    case NavigatorButton::First:
        return listing_.first();
    case NavigatorButton::Prior:
        return listing_.prior();
    case NavigatorButton::Next:
        return listing_.next();
    case NavigatorButton::Last:
        return listing_.last();
    case NavigatorButton::Insert:
        return listing_.insert();
    case NavigatorButton::Delete:
        // The row count is tested before the question, so an empty listing neither asks nor
        // deletes.
        if (listing_.rowCount() > 0 && view_.ask("Delete record?", app::Question::YesNo) == app::Answer::Yes)
            listing_.deleteCurrent();
        return;
    case NavigatorButton::Edit:
        return listing_.edit();
    case NavigatorButton::Post:
        return listing_.post();
    case NavigatorButton::Cancel:
        return listing_.cancel();
    case NavigatorButton::Refresh:
        return listing_.refresh();
    }
}

} // namespace gondar::app
