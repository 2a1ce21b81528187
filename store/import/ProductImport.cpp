#include "store/import/ProductImport.h"

#include "store/import/GetBetweenTags.h"
#include "store/listing/SuspendedDisplay.h"
#include "store/platform/WorkingSet.h"
#include "store/staging/StagingFiles.h"
#include "store/text/Trimmed.h"

namespace gondar::store {
namespace {

// Ends bulk writing in every outcome, so the connection is back to syncing each commit.
class BulkWrites {
public:
    explicit BulkWrites(ProductStore& store) : store_(store) { store_.setBulkWrites(true); }
    ~BulkWrites() {
        try {
            store_.setBulkWrites(false);
        } catch (...) {
        }
    }

private:
    ProductStore& store_;
};

} // namespace

ProductImport::ProductImport(const Workspace& workspace, ProductStore& store, ProductListing& listing,
                             nfe::TNotasFiscais& documents, View& view)
    : workspace_(workspace), store_(store), listing_(listing), documents_(documents), view_(view) {}

ImportResult ProductImport::run() {
    onlyFirst_ = false;
    cancelled_.clear();
    workingSetTrim(view_);
    if (!askQuestions()) return {};
    importStagedFiles();
    return {std::move(cancelled_)};
}

bool ProductImport::askQuestions() {
    const Answer keep = view_.ask("Deseja manter os dados atuais?", Question::YesNoCancel);
    if (keep == Answer::Cancel) return false;
    if (keep == Answer::No) {
        store_.emptyTable();
        listing_.open("SELECT * FROM produtos");
    }
    const bool complementary =
        view_.ask("Deseja adicionar informações complementares?", Question::YesNo) == Answer::Yes;
    view_.setChecked("chInfCpl", complementary);
    if (complementary)
        view_.setChecked("chTdsInf",
                         view_.ask("Deseja adicionar em todos os produtos?", Question::YesNo) == Answer::Yes);
    return true;
}

void ProductImport::importStagedFiles() {
    view_.processMessages();
    std::filesystem::create_directories(workspace_.stagingFolder());
    view_.clearLog();
    view_.log(kLogSeparator);
    view_.log("inicio do processo de xmls...");
    try {
        importFiles(listStagedXmls(workspace_.stagingFolder()));
    } catch (...) {
        workingSetTrim(view_);
        throw;
    }
    workingSetTrim(view_);
}

void ProductImport::importFiles(const std::vector<std::filesystem::path>& files) {
    SuspendedDisplay suspended(listing_);
    BulkWrites bulk(store_);
    if (files.empty()) return;
    // Opened once for the whole run rather than before every item: the same rows, one full fetch.
    listing_.open("SELECT * FROM produtos");
    const Cancellations cancellations(files);
    for (std::size_t i = 0; i < files.size(); ++i) {
        importFile(files[i], cancellations);
        view_.setText("btnProcessarXMLs", std::to_string(i + 1) + " XMLs processados...");
    }
    finish();
}

void ProductImport::importFile(const std::filesystem::path& file, const Cancellations& cancellations) {
    if (cancellations.isEventFile(file)) { // read for its cancellations already; it has no items
        view_.log(file.filename().string() + " (evento de cancelamento)");
        return;
    }
    documents_.Clear();
    documents_.LoadFromFile(file.string());
    view_.log(file.filename().string());
    const nfe::TNFe& document = documents_.Items(0).NFe; // "Argument out of range" for a file without a document
    // Imported all the same, as the goods may be on the dock; the receiver must know before counting them.
    if (const auto protocol = cancellations.cancellationOf(document)) {
        const std::string shown = protocol->empty() ? "não informado" : *protocol;
        view_.log("ATENÇÃO: NF-e nº " + std::to_string(document.ide.nNF) + " CANCELADA (protocolo " + shown + ")");
        cancelled_.push_back(
            {document.ide.nNF, document.emit.xNome, document.emit.CNPJCPF, *protocol, file.filename().string()});
    }
    for (int i = 0; i < document.det.Count(); ++i)
        appendItem(document, document.det.Items(i));
    if (view_.isChecked("chInfCpl") && !view_.isChecked("chTdsInf")) onlyFirst_ = false;
}

void ProductImport::appendItem(const nfe::TNFe& document, const nfe::TDetCollectionItem& item) {
    const nfe::TProd& prod = item.prod;
    const std::string& infCpl = document.infAdic.infCpl;
    listing_.append();
    listing_.setValue("pCOD", prod.cProd);
    listing_.setValue("pDescricao", prod.xProd);
    listing_.setValue("pEAN", prod.cEAN);
    listing_.setValue("pQTD", prod.qCom.toDouble());
    listing_.setValue("pNF", std::to_string(document.ide.nNF));
    listing_.setValue("pVunitario", prod.vUnCom);
    listing_.setValue("pVtotal", prod.vProd.toDouble());
    listing_.setValue("pUND", prod.uCom);
    listing_.setValue("pCFOP", prod.CFOP);
    listing_.setValue("pNCM", prod.NCM);
    listing_.setValue("pMapa", std::string(trimmed(getBetweenTags("Palete:", "LACRE:", infCpl))));
    // The options are read again for every item, so changing them mid-run applies from the next item on.
    const bool complementary = view_.isChecked("chInfCpl");
    if (complementary && !onlyFirst_) listing_.setValue("nInfCpl", infCpl);
    if (complementary) onlyFirst_ = !view_.isChecked("chTdsInf");
    listing_.post();
    showCount();
}

void ProductImport::finish() {
    listing_.open("SELECT * FROM produtos");
    listing_.first();
    if (!cancelled_.empty())
        view_.log("ATENÇÃO: " + std::to_string(cancelled_.size()) +
                  (cancelled_.size() == 1 ? " NF-e cancelada entre os XMLs" : " NF-e canceladas entre os XMLs"));
    view_.log("fim do processo de xmls...");
    view_.log(kLogSeparator);
    showCount();
}

void ProductImport::showCount() {
    view_.setText("lbQTD", std::to_string(listing_.rowCount()) + " produtos");
}

} // namespace gondar::store
