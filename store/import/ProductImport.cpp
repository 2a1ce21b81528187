#include "store/import/ProductImport.h"

#include "nfe/key/KeyCharacters.h"
#include "store/db/Transaction.h"
#include "store/import/GetBetweenTags.h"
#include "store/listing/SuspendedDisplay.h"
#include "store/staging/StagedZips.h"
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

// While an invoice's transaction is open the listing's hooks wait: they let the window handle clicks, and a
// count confirmed meanwhile must not ride on, or be undone with, the invoice's rows. They run once at its end.
class HeldHooks {
public:
    explicit HeldHooks(ProductListing& listing) : listing_(listing), held_(std::move(listing.hooks)) {
        listing_.hooks = {};
    }
    ~HeldHooks() { listing_.hooks = std::move(held_); }
    HeldHooks(const HeldHooks&) = delete;
    HeldHooks& operator=(const HeldHooks&) = delete;

private:
    ProductListing& listing_;
    ProductListing::Hooks held_;
};

// The invoice's access key, from its Id or else its protocol; empty when neither holds a whole one.
std::string invoiceKey(const nfe::TNFe& document) {
    for (const std::string& text : {document.infNFe.Id, document.procNFe.chNFe}) {
        const std::string key = nfe::accessKeyIn(text);
        if (key.size() == 44) return key;
    }
    return {};
}

std::string countOf(int count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

} // namespace

ImportOptions fixedImportOptions(bool keepRows, ComplementaryInfo complementaryInfo) {
    return {keepRows, [complementaryInfo] { return complementaryInfo; }};
}

ProductImport::ProductImport(const Workspace& workspace, ProductStore& store, ProductListing& listing,
                             nfe::TNotasFiscais& documents)
    : workspace_(workspace), store_(store), listing_(listing), documents_(documents), units_(store),
      invoices_(store) {}

ImportSummary ProductImport::run(const ImportOptions& options, Progress& progress) {
    options_ = &options;
    progress_ = &progress;
    summary_ = {};
    onlyFirst_ = false;
    if (!options.keepRows) emptyTable();
    std::filesystem::create_directories(workspace_.stagingFolder());
    progress.log(kLogSeparator);
    progress.log("inicio do processo de xmls...");
    unpackZips();
    importFiles(listStagedXmls(workspace_.stagingFolder()));
    summary_.rowCount = summary_.filesRead > 0 ? listing_.rowCount() : storedRows(); // the listing holds them all
    return std::move(summary_);
}

void ProductImport::emptyTable() {
    store_.emptyTable();
    listing_.open("SELECT * FROM produtos");
}

// A refused zip is reported and left as it is; the other staged files are imported all the same.
void ProductImport::unpackZips() {
    const StagedZips unpacked = unpackStagedZips(workspace_.stagingFolder());
    for (const std::string& line : unpacked.lines)
        progress_->log(line);
    summary_.refusedZips = unpacked.refused;
}

void ProductImport::importFiles(const std::vector<std::filesystem::path>& files) {
    SuspendedDisplay suspended(listing_);
    BulkWrites bulk(store_);
    if (files.empty()) return;
    if (options_->skipImported) invoices_.prepare();
    // Opened once for the whole run rather than before every item: the same rows, one full fetch.
    listing_.open("SELECT * FROM produtos");
    const Cancellations cancellations(files);
    for (std::size_t i = 0; i < files.size() && !summary_.stopped; ++i) {
        importFile(files[i], cancellations);
        ++summary_.filesRead;
        progress_->step(std::to_string(i + 1) + " XMLs processados...");
        summary_.stopped = progress_->stopRequested();
    }
    if (options_->skipImported) markCancelledByEvents(cancellations);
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
    const auto protocol = cancellations.cancellationOf(document);
    if (protocol) {
        const std::string shown = protocol->empty() ? "não informado" : *protocol;
        progress_->log("ATENÇÃO: NF-e nº " + std::to_string(document.ide.nNF) + " CANCELADA (protocolo " + shown + ")");
        summary_.cancelled.push_back(
            {document.ide.nNF, document.emit.xNome, document.emit.CNPJCPF, *protocol, file.filename().string()});
    }
    storeInvoice(document, protocol);
    if (options_->complementaryInfo() == ComplementaryInfo::FirstItem) onlyFirst_ = false;
}

// The invoice's rows and its record are one transaction: two stations storing the same invoice at once end with
// one set of rows, and a failure or a killed process leaves none of them.
void ProductImport::storeInvoice(const nfe::TNFe& document, const std::optional<std::string>& cancellation) {
    const std::string key = options_->skipImported ? invoiceKey(document) : std::string();
    ImportedInvoice record;
    record.key = key;
    record.number = std::to_string(document.ide.nNF);
    record.issuer = document.emit.CNPJCPF;
    record.cancelled = cancellation.has_value();
    record.protocol = cancellation.value_or("");
    bool skipped = false;
    {
        HeldHooks held(listing_);
        try {
            Transaction transaction(store_.connection());
            skipped = !key.empty() && alreadyImported(document, key);
            for (int i = 0; i < document.det.Count() && !skipped; ++i) {
                const std::int64_t id = appendItem(document, document.det.Items(i));
                if (record.rows++ == 0) record.firstId = id;
                record.lastId = id;
            }
            units_.flush(); // the tax unit and lots of the rows, in the same transaction
            if (!key.empty() && !skipped) invoices_.record(record);
            if (!skipped) transaction.commit(); // a skipped one ends undone: its claim is not kept
        } catch (...) {
            units_.discard(); // kept for rows that were undone
            try {
                listing_.open("SELECT * FROM produtos"); // the rows of the invoice undone leave the listing too
            } catch (const std::exception&) {
                // The error on its way out says what broke.
            }
            throw;
        }
    }
    // Rows imported before, and found cancelled now, are marked so.
    if (skipped && cancellation) invoices_.markCancelled(key, *cancellation);
    if (record.rows > 0 && listing_.hooks.afterPost) listing_.hooks.afterPost();
}

bool ProductImport::alreadyImported(const nfe::TNFe& document, const std::string& key) {
    std::string importedAs;
    if (invoices_.claim(key, importedAs)) return false;
    progress_->log("NF-e nº " + std::to_string(document.ide.nNF) + " já importada (chave " + key + ")");
    ++summary_.alreadyImported;
    return true;
}

std::int64_t ProductImport::appendItem(const nfe::TNFe& document, const nfe::TDetCollectionItem& item) {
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
    return listing_.currentValue("ID").integer();
}

// A cancellation that arrives after its invoice (the event file staged alone) marks the rows imported before.
void ProductImport::markCancelledByEvents(const Cancellations& cancellations) {
    for (const auto& [key, protocol] : cancellations.protocolsByKey()) {
        const auto number = invoices_.markCancelled(key, protocol);
        if (!number) continue;
        const std::string shown = protocol.empty() ? "não informado" : protocol;
        progress_->log("ATENÇÃO: NF-e nº " + *number + " CANCELADA (protocolo " + shown + "), importada antes");
        summary_.cancelled.push_back({std::stoi(*number), "", "", protocol, ""});
    }
}

void ProductImport::finish() {
    listing_.open("SELECT * FROM produtos");
    listing_.first();
    const std::size_t cancelled = summary_.cancelled.size();
    if (cancelled > 0)
        progress_->log("ATENÇÃO: " + std::to_string(cancelled) +
                       (cancelled == 1 ? " NF-e cancelada entre os XMLs" : " NF-e canceladas entre os XMLs"));
    if (summary_.alreadyImported > 0)
        progress_->log(countOf(summary_.alreadyImported, " NF-e já importada ficou de fora",
                               " NF-e já importadas ficaram de fora"));
    if (summary_.stopped) progress_->log("processo de xmls interrompido a pedido...");
    progress_->log("fim do processo de xmls...");
    progress_->log(kLogSeparator);
}

int ProductImport::storedRows() {
    return static_cast<int>(store_.select("SELECT COUNT(*) FROM produtos").at(0).at(0).integer());
}

} // namespace gondar::store
