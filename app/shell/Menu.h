#pragma once
// The main window's logic, free of widgets: start-up and shut-down, the product store with its listing and
// hooks, and the handlers of the window's events. The window binds its controls to these handlers.
#include "app/shell/BlindCountPresenter.h"
#include "app/shell/ConferencePresenter.h"
#include "app/shell/DanfePrinting.h"
#include "app/shell/GeneratedNfe.h"
#include "app/shell/ImportPresenter.h"
#include "app/shell/MaintenancePresenter.h"
#include "app/shell/NavigatorButton.h"
#include "app/shell/ScanBurst.h"
#include "app/shell/ScanPresenter.h"
#include "app/shell/SearchPresenter.h"
#include "app/shell/View.h"
#include "app/shell/WebServices.h"
#include "app/shell/XmlSelectionPresenter.h"
#include "nfe/model/NotasFiscais.h"
#include "store/ProductStore.h"
#include "store/conference/Conference.h"
#include "store/conference/ScanCounting.h"
#include "store/import/CancelledRows.h"
#include "store/import/ImportedInvoices.h"
#include "store/import/ProductImport.h"
#include "store/listing/ProductListing.h"
#include "store/maintenance/TableMaintenance.h"
#include "store/search/ProductSearch.h"
#include "store/staging/XmlSelection.h"
#include "store/workspace/HistoryFile.h"
#include "store/workspace/Workspace.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace gondar::app {

inline constexpr std::string_view kWindowCaption =
    "Ler Varios arquivos XML NFe e Gravar em SQLite para pesquisa / Gerar pdf NFe - By Ybo";

class Menu {
public:
    // `format` carries the regional settings of the window's numbers and of the DANFe's date texts; `trust` says
    // whose updates are started (the publisher's, unless a test gives its own key).
    Menu(const std::filesystem::path& workspaceFolder, app::View& view, store::NumberFormat format,
         web::UpdateTrust trust = {});

    // Start-up and shut-down.
    void formCreate();
    void formShow();
    // Saves a count or other edit typed in the detail fields and not yet saved, as a move to another row does;
    // completes a downloaded update, then writes both history files and starts the new version. A failed save, a
    // failed check of the update's replacement or a write error propagates and the window stays open.
    void formCloseQuery();
    // "Atualizar": downloads the new version and closes the window, which swaps it in.
    void atualizar1Click() { web_.update().downloadAndClose(); }

    // Runs one event handler; an error it does not catch goes to the error box and the program goes on.
    void handle(const std::function<void()>& handler);
    // Reads again the rows other stations changed (a shared store only); a failure waits for the next call.
    void refreshChangedRows();

    // Staging and import.
    void btnXMLsClick();
    // Files and folders dropped on the window: staged as a selection stages them, then the after-action.
    void filesDropped(const std::vector<std::string>& dropped);
    // The import; at its end one box lists the cancelled invoices it found.
    void actGondarsExecute() { import_.run(); }
    void actApagarXmlsExecute() { selectionPresenter_.deleteStagedWhenAsked(); }
    // DANFe: "Imprimir NFe (by xml)" and "Imprimir Varias NFEs (XML)"; the window gives the preview.
    void button3Click() { printing_.printChosenXml(openDialogFilter_); }
    void btnImpNotasClick() { printing_.startBatch(); }
    DanfePrinting& printing() { return printing_; }
    // "Gerar XML": the listing as one NF-e in xml-gerado/all.xml, then its DANFe.
    void button1Click() { generatedNfe_.run(); }
    // Leaving edtLogo: the named image (relative to the workspace folder) becomes the DANFe's logo; a missing or
    // unreadable file logs one line and the DANFe prints without a logo.
    void edtLogoExit(const std::string& name);

    // What "XMLs Selecionados (Ação ao Terminar)" asks for once files are staged.
    void runAfterAction();

    // Search and filters.
    void edit1Change() {
        if (!scan_.active()) search_.search(); // a scan field's text is a code, not a search
    }
    void dbGrid1TitleClick(const std::string& column) { search_.chooseColumn(column); }
    void edtParamDblClick() { search_.listMapCodes(); }
    // Every status filter shows a difference, so none runs in a blind count.
    void statusFilter(store::StatusFilter status) {
        if (!blind_.active()) search_.filter(status);
    }
    std::optional<store::StatusFilter> activeFilter() { return search_.activeFilter(); }

    // Counting by scanner: "Leitor" turns the search box into the scan field.
    void chLeitorClick() { scan_.toggle(); }
    // Enter typed by hand in the scan field: its text is the code.
    void scanEntered() { scan_.entered(); }
    // A code the scanner typed, wherever the focus was (the window tells its keys from a person's).
    void scanCode(const std::string& code) { scan_.scan(code); }
    // The longest gap between two keys of one scan, from `LeitorIntervaloMs` in Gondar.ini.
    std::chrono::milliseconds scanKeyGap() { return scanKeyGapSetting(web_.settings().value("LeitorIntervaloMs")); }
    void scanUndo() { scan_.undo(); }
    bool scanning() const { return scan_.active(); }
    // "Conferência cega": counting without seeing the invoice's quantities and values.
    void chCegaClick();
    bool blindCount() const { return blind_.active(); }

    // The divergence report: what was short, over or not received, per invoice, to a PDF or CSV file chosen.
    void divergenciasClick();

    // Table maintenance: "Apagar Tudo", "BACKUP", "RESTAURAR BACKUP" and "Excel".
    void button4Click() { maintenance_.deleteRows(); }
    void speedButton7Click() { maintenance_.backup(); }
    void speedButton8Click() { maintenance_.restore(); }
    void button2Click() { maintenance_.exportSpreadsheet(); }

    // Handlers that only change the window.
    void checkBox1Click();
    void button5Click();
    void btnClearClick();
    // Downloads by access key ("Baixar XML", "Baixar Varias NFe's", the viewer service, the base64 PDF) and the
    // CNPJ and CPF lookups.
    WebServices& web() { return web_; }
    // Loads a downloaded file as the only NF-e document and writes its DANFe PDF into the staging folder.
    void danfePdfOf(const std::filesystem::path& file);

    // The number of the cancelled invoice that `row` of the listing belongs to, for the grid's colour.
    std::optional<std::string> cancelledInvoiceOf(int row) const { return cancelledRows_.invoiceOf(listing_, row); }

    // The record navigator's commands on the product listing; delete asks first.
    void dbnDadosClick(NavigatorButton button);

    store::Workspace& workspace() { return workspace_; }
    store::ProductStore& store() { return store_; }
    store::ProductListing& listing() { return listing_; }
    // The conference's handlers: the counted field, the grid, the balance label and the buttons of "CONFERÊNCIA".
    ConferencePresenter& conference() { return conference_; }
    nfe::TNotasFiscais& documents() { return documents_; }
    const std::string& openDialogFilter() const { return openDialogFilter_; }

private:
    std::filesystem::path beforeConnect();
    void savePendingEdit();
    void openProductListing();
    void loadHistoryFiles();
    void warnWhenCancelled();

    app::View& view_;
    store::Workspace workspace_;
    store::ProductStore store_;
    store::ProductListing listing_;
    nfe::TNotasFiscais documents_; // the one NF-e collection of the program
    store::ImportedInvoices importedInvoices_;
    store::CancelledRows cancelledRows_;
    // The operations on the product table, and the presenters that run them for the window.
    store::Conference conferring_;
    store::ScanCounting scanCounting_;
    store::XmlSelection staging_;
    store::ProductImport importing_;
    store::ProductSearch searching_;
    store::TableMaintenance tableMaintenance_;
    ConferencePresenter conference_;
    ScanPresenter scan_;
    BlindCountPresenter blind_;
    XmlSelectionPresenter selectionPresenter_;
    ImportPresenter import_;
    SearchPresenter search_;
    MaintenancePresenter maintenance_;
    DanfePrinting printing_;
    GeneratedNfe generatedNfe_;
    WebServices web_;
    store::TextEncoding cnpjEncoding_ = store::TextEncoding::Ansi;
    store::TextEncoding keyEncoding_ = store::TextEncoding::Ansi;
    std::string openDialogFilter_;
};

} // namespace gondar::app
