#pragma once
// The record of the invoices imported into produtos, by access key, in a table of its own in the same database
// (nfe_importadas), so an invoice staged again is not counted twice. produtos keeps its columns, and other programs
// that write it need not know of the record: an invoice counts as imported only while rows of it are still in
// produtos, which is checked against produtos itself (see ImportedInvoices.cpp).
#include "store/ProductStore.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace gondar::store {

inline constexpr std::string_view kImportedInvoicesTable = "nfe_importadas";

// What the record keeps of one imported invoice.
struct ImportedInvoice {
    std::string key;                      // the 44-character access key
    std::string number;                   // ide/nNF as pNF holds it
    std::string issuer;                   // emit's CNPJ or CPF
    std::int64_t firstId = 0, lastId = 0; // the identities its rows were given (none when it had no items)
    int rows = 0;
    bool cancelled = false;
    std::string protocol; // of the cancellation
};

// The rows of one cancelled invoice: its number within the identities its rows were given.
struct CancelledRange {
    std::string number;
    std::int64_t firstId = 0, lastId = 0;
    bool operator==(const CancelledRange&) const = default;
};

// Forgets where the recorded invoices' rows were, making the table when it is missing; inside the transaction that
// empties produtos, whose numbering then starts again and would give those identities to other rows.
void forgetImportedRows(Database& db);

class ImportedInvoices {
public:
    explicit ImportedInvoices(ProductStore& store) : store_(store) {}

    // Makes the table when it is missing. Outside a transaction, before a run stores any row.
    void prepare();

    // Inside the transaction that stores the invoice's rows: takes `key` for this run, waiting while another
    // station stores the same invoice. False when the invoice's rows are in produtos already (the number they
    // were imported under is then in `importedAs`).
    bool claim(const std::string& key, std::string& importedAs);
    // In the same transaction, after its rows: what was stored under the key claimed.
    void record(const ImportedInvoice& invoice);

    // Marks the imported invoice `key` cancelled, when its rows are still there and it was not marked yet; the
    // number it was imported under, or nothing.
    std::optional<std::string> markCancelled(const std::string& key, const std::string& protocol);

    // Inside the transaction of a restore, after its rows (those after `lastIdBefore`): rows restored from a backup
    // are an invoice's rows again when that invoice's rows were all gone and as many of its number came back, so
    // that staging it once more adds nothing. A number that several gone invoices share, or a backup holding part
    // of an invoice, leaves the invoice to be imported again as before: produtos alone cannot tell.
    void relinkRestored(std::int64_t lastIdBefore);

    // The cancelled invoices whose rows may still be in produtos, none before the first import made the table;
    // nothing inside another operation's transaction, which a failed read would spoil on a server.
    std::optional<std::vector<CancelledRange>> cancelledRanges();

private:
    void createTable();
    bool rowsRemain(const std::string& number, const Value& firstId, const Value& lastId,
                    std::int64_t lastRowId = std::numeric_limits<std::int64_t>::max());
    bool tableExists();

    ProductStore& store_;
    bool created_ = false;
};

} // namespace gondar::store
