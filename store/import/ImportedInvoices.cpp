#include "store/import/ImportedInvoices.h"

#include "store/db/DatabaseError.h"
#include "store/db/Dialect.h"

namespace gondar::store {
namespace {

// Types both engines take. The identities say which rows the invoice was given; with its number they find those
// rows in produtos however other programs changed the table around them.
constexpr const char* kDefinition = "CREATE TABLE IF NOT EXISTS nfe_importadas ("
                                    "chave VARCHAR(44) NOT NULL PRIMARY KEY, "
                                    "numero VARCHAR(15), "
                                    "emitente VARCHAR(14), "
                                    "primeiro_id BIGINT, "
                                    "ultimo_id BIGINT, "
                                    "linhas INTEGER NOT NULL DEFAULT 0, "
                                    "cancelada INTEGER NOT NULL DEFAULT 0, "
                                    "protocolo VARCHAR(20))";

// In the file the key is the table itself, one b-tree rather than a table and its index: one page fewer written
// with every invoice stored. A server has no such form.
std::string definitionFor(const Database& db) {
    return std::string(kDefinition) + (&db.dialect() == &sqliteDialect() ? " WITHOUT ROWID" : "");
}

void createIn(Database& db) {
    const std::string definition = definitionFor(db);
    try {
        db.execute(definition);
    } catch (const DatabaseError&) {
        if (db.inTransaction()) throw;
        // Two stations making it at the same moment: the server refuses the second, which then finds it there.
        db.execute(definition);
    }
}

} // namespace

// The keys, numbers and row counts stay: rows restored from a backup may bring an invoice back (relinkRestored).
void forgetImportedRows(Database& db) {
    createIn(db);
    db.execute("UPDATE nfe_importadas SET primeiro_id = NULL, ultimo_id = NULL WHERE primeiro_id IS NOT NULL");
}

void ImportedInvoices::createTable() {
    if (created_) return;
    createIn(store_.connection());
    created_ = true;
}

void ImportedInvoices::prepare() {
    createTable();
}

// The rows are looked for by identity and number together: the identities alone may have been given again after
// the table was emptied by another program, the number alone is shared by invoices of different issuers. Rows after
// `lastRowId` are not looked at (those a restore has just added).
bool ImportedInvoices::rowsRemain(const std::string& number, const Value& firstId, const Value& lastId,
                                  std::int64_t lastRowId) {
    if (firstId.isNull() || lastId.isNull()) return false;
    return !store_
                .selectRepeated("SELECT 1 FROM produtos WHERE ID BETWEEN ? AND ? AND ID <= ? AND pNF = ? LIMIT 1",
                                {firstId, lastId, lastRowId, number})
                .empty();
}

// Read in the catalogue, never made here: a restore into a file that never had an import needs no record, and a
// failed statement would end a server's open transaction.
bool ImportedInvoices::tableExists() {
    const bool file = &store_.connection().dialect() == &sqliteDialect();
    return !store_
                .select(file ? "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'nfe_importadas'"
                             : "SELECT 1 WHERE to_regclass('nfe_importadas') IS NOT NULL")
                .empty();
}

void ImportedInvoices::relinkRestored(std::int64_t lastIdBefore) {
    if (!tableExists()) return;
    const auto restored = store_.select("SELECT pNF, MIN(ID), MAX(ID), COUNT(*) FROM produtos "
                                        "WHERE ID > ? AND pNF IS NOT NULL GROUP BY pNF",
                                        {lastIdBefore});
    for (const auto& rows : restored) {
        const std::string number = rows[0].text();
        const std::vector<Value>* gone = nullptr;
        int goneCount = 0;
        const auto recorded = store_.select(
            "SELECT chave, primeiro_id, ultimo_id, linhas FROM nfe_importadas WHERE numero = ?", {number});
        for (const auto& invoice : recorded)
            if (!rowsRemain(number, invoice[1], invoice[2], lastIdBefore)) {
                gone = &invoice;
                ++goneCount;
            }
        if (goneCount != 1 || (*gone)[3].integer() != rows[3].integer()) continue;
        store_.execute("UPDATE nfe_importadas SET primeiro_id = ?, ultimo_id = ? WHERE chave = ?",
                       {rows[1], rows[2], (*gone)[0]});
    }
}

// One statement takes the key: the insert waits while another station's transaction holds the same key, and the
// update then holds the record for this transaction, so of two stations only one ever finds it free. A key taken
// just now has no number yet.
bool ImportedInvoices::claim(const std::string& key, std::string& importedAs) {
    createTable();
    const auto found = store_.selectRepeated("INSERT INTO nfe_importadas (chave) VALUES (?) ON CONFLICT (chave) "
                                             "DO UPDATE SET linhas = nfe_importadas.linhas "
                                             "RETURNING numero, primeiro_id, ultimo_id",
                                             {key});
    if (found.empty() || found[0][0].isNull()) return true;
    if (!rowsRemain(found[0][0].text(), found[0][1], found[0][2])) return true;
    importedAs = found[0][0].text();
    return false;
}

void ImportedInvoices::record(const ImportedInvoice& invoice) {
    const Value none;
    store_.execute("UPDATE nfe_importadas SET numero = ?, emitente = ?, primeiro_id = ?, ultimo_id = ?, linhas = ?, "
                   "cancelada = ?, protocolo = ? WHERE chave = ?",
                   {invoice.number, invoice.issuer, invoice.rows > 0 ? Value(invoice.firstId) : none,
                    invoice.rows > 0 ? Value(invoice.lastId) : none, invoice.rows, invoice.cancelled ? 1 : 0,
                    invoice.protocol, invoice.key});
}

std::optional<std::string> ImportedInvoices::markCancelled(const std::string& key, const std::string& protocol) {
    createTable();
    const auto found = store_.select(
        "SELECT numero, primeiro_id, ultimo_id FROM nfe_importadas WHERE chave = ? AND cancelada = 0", {key});
    if (found.empty() || found[0][0].isNull() || !rowsRemain(found[0][0].text(), found[0][1], found[0][2]))
        return std::nullopt;
    store_.execute("UPDATE nfe_importadas SET cancelada = 1, protocolo = ? WHERE chave = ?", {protocol, key});
    return found[0][0].text();
}

std::optional<std::vector<CancelledRange>> ImportedInvoices::cancelledRanges() {
    std::vector<CancelledRange> ranges;
    try {
        if (store_.connection().inTransaction()) return std::nullopt;
        // Read, never made here: opening the window leaves the file as it was until an import needs the table.
        for (const auto& row : store_.select("SELECT numero, primeiro_id, ultimo_id FROM nfe_importadas "
                                             "WHERE cancelada = 1 AND primeiro_id IS NOT NULL"))
            ranges.push_back({row[0].text(), row[1].integer(), row[2].integer()});
    } catch (const std::exception&) {
        return ranges; // no invoice imported yet, so no table; or out of reach: the next read tries again
    }
    return ranges;
}

} // namespace gondar::store
