#include "store/import/ProductImport.h"

#include "store/import/GetBetweenTags.h"
#include "store/listing/SuspendedDisplay.h"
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
        } catch (const std::exception&) {
            // A destructor must not throw; the next statement on the connection reports a connection that broke.
        }
    }

private:
    ProductStore& store_;
};

// Stores what is kept beside the file's rows when the file is done, also when it ends in an error: the rows saved
// before it keep their tax unit and lots.
class KeptUnits {
public:
    explicit KeptUnits(ItemUnits& units) : units_(units) {}
    ~KeptUnits() {
        try {
            units_.flush();
        } catch (const std::exception&) {
            // A destructor must not throw; the rows stay and count by their own EAN.
        }
    }

private:
    ItemUnits& units_;
};

} // namespace

ImportOptions fixedImportOptions(bool keepRows, ComplementaryInfo complementaryInfo) {
    return {keepRows, [complementaryInfo] { return complementaryInfo; }};
}

ProductImport::ProductImport(const Workspace& workspace, ProductStore& store, ProductListing& listing,
                             nfe::TNotasFiscais& documents)
    : workspace_(workspace), store_(store), listing_(listing), documents_(documents), units_(store) {}

ImportSummary ProductImport::run(const ImportOptions& options, Progress& progress) {
    options_ = &options;
    progress_ = &progress;
    summary_ = {};
    onlyFirst_ = false;
    if (!options.keepRows) emptyTable();
    std::filesystem::create_directories(workspace_.stagingFolder());
    progress.log(kLogSeparator);
    progress.log("inicio do processo de xmls...");
    importFiles(listStagedXmls(workspace_.stagingFolder()));
    summary_.rowCount = summary_.filesRead > 0 ? listing_.rowCount() : storedRows(); // the listing holds them all
    return std::move(summary_);
}

void ProductImport::emptyTable() {
    store_.emptyTable();
    listing_.open("SELECT * FROM produtos");
}

void ProductImport::importFiles(const std::vector<std::filesystem::path>& files) {
    SuspendedDisplay suspended(listing_);
    BulkWrites bulk(store_);
    if (files.empty()) return;
    // Opened once for the whole run rather than before every item: the same rows, one full fetch.
    listing_.open("SELECT * FROM produtos");
    const Cancellations cancellations(files);
    for (std::size_t i = 0; i < files.size() && !summary_.stopped; ++i) {
        importFile(files[i], cancellations);
        ++summary_.filesRead;
        progress_->step(std::to_string(i + 1) + " XMLs processados...");
    }
    finish();
}

void ProductImport::importFile(const std::filesystem::path& file, const Cancellations& cancellations) {
    if (cancellations.isEventFile(file)) { // read for its cancellations already; it has no items
        progress_->log(file.filename().string() + " (evento de cancelamento)");
        return;
    }
    documents_.Clear();
    documents_.LoadFromFile(file.string());
    progress_->log(file.filename().string());
    const nfe::TNFe& document = documents_.Items(0).NFe; // "Argument out of range" for a file without a document
    // Imported all the same, as the goods may be on the dock; the receiver must know before counting them.
    if (const auto protocol = cancellations.cancellationOf(document)) {
        const std::string shown = protocol->empty() ? "não informado" : *protocol;
        progress_->log("ATENÇÃO: NF-e nº " + std::to_string(document.ide.nNF) + " CANCELADA (protocolo " + shown + ")");
        summary_.cancelled.push_back(
            {document.ide.nNF, document.emit.xNome, document.emit.CNPJCPF, *protocol, file.filename().string()});
    }
    const KeptUnits kept(units_);
    for (int i = 0; i < document.det.Count() && !summary_.stopped; ++i) {
        appendItem(document, document.det.Items(i));
        summary_.stopped = progress_->stopRequested();
    }
    units_.flush(); // stored with the file; the guard stores them when a failing item ends the file early
    if (options_->complementaryInfo() == ComplementaryInfo::FirstItem) onlyFirst_ = false;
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
    // Asked for every item, so a scope changed mid-run applies from the next item on.
    const ComplementaryInfo scope = options_->complementaryInfo();
    if (scope != ComplementaryInfo::None && !onlyFirst_) listing_.setValue("nInfCpl", infCpl);
    if (scope != ComplementaryInfo::None) onlyFirst_ = scope == ComplementaryInfo::FirstItem;
    listing_.post();
    units_.keep(listing_.currentValue("ID"), prod);
    ++summary_.rowsAdded;
}

void ProductImport::finish() {
    listing_.open("SELECT * FROM produtos");
    listing_.first();
    const std::size_t cancelled = summary_.cancelled.size();
    if (cancelled > 0)
        progress_->log("ATENÇÃO: " + std::to_string(cancelled) +
                       (cancelled == 1 ? " NF-e cancelada entre os XMLs" : " NF-e canceladas entre os XMLs"));
    if (summary_.stopped) progress_->log("processo de xmls interrompido a pedido...");
    progress_->log("fim do processo de xmls...");
    progress_->log(kLogSeparator);
}

int ProductImport::storedRows() {
    return static_cast<int>(store_.select("SELECT COUNT(*) FROM produtos").at(0).at(0).integer());
}

} // namespace gondar::store
