#include "store/conference/ScanCounting.h"

#include "store/conference/Gtin.h"
#include "store/conference/LotCheck.h"
#include "store/db/Dialect.h"
#include "store/db/Transaction.h"
#include "store/listing/CurrencyRounding.h"
#include "store/text/Trimmed.h"

#include <stdexcept>

namespace gondar::store {
namespace {

// Another station changing the same count between the read and the write makes the write try again; this many
// times in a row is a row being rewritten without pause, which the scan reports as not saved.
constexpr int kWriteAttempts = 20;

// A label's separators as the log can show them.
std::string printable(const std::string& code) {
    std::string shown;
    for (char c : code)
        shown += c == '\x1d' ? std::string("<GS>") : std::string(1, c);
    return shown;
}

} // namespace

ScanCounting::ScanCounting(ProductStore& store, ProductListing& listing)
    : store_(store), listing_(listing), units_(store) {
    listing_.addObserver(this);
}

ScanCounting::~ScanCounting() {
    listing_.removeObserver(this);
}

void ScanCounting::start() {
    active_ = true;
    steps_.clear();
}

void ScanCounting::stop() {
    active_ = false;
    steps_.clear();
}

ScanCounting::Outcome ScanCounting::scan(std::string_view typed, Progress& progress) {
    caseQuestion_.reset();
    const std::string code(trimmed(typed));
    const auto reading = read(code, progress);
    if (!reading) return Outcome::NotFound;
    const std::string shown = reading->label ? humanReadable(*reading->label) : code;
    Match match;
    Found found = Found::None;
    try {
        found = findRow(reading->gtin, shown, match, progress);
    } catch (const std::exception&) {
        return reject(Outcome::NotSaved, "Erro: a leitura de " + shown + " não foi gravada", progress);
    }
    if (found == Found::CaseSize) return Outcome::CaseSizeNeeded;
    if (found == Found::None) return reject(Outcome::NotFound, "Código não encontrado: " + shown, progress);
    return count(*reading, match, shown, progress);
}

// A label by its AIs, else a plain GTIN; a symbology identifier before a plain code is dropped.
std::optional<ScanCounting::Reading> ScanCounting::read(const std::string& code, Progress& progress) {
    if (looksLikeGs1(code)) {
        auto result = readGs1Label(code);
        if (const auto* failure = std::get_if<Gs1Failure>(&result)) {
            reject(Outcome::NotFound, "Etiqueta GS1 ilegível (" + failure->reason + "): " + printable(code), progress);
            return std::nullopt;
        }
        auto& label = std::get<Gs1Label>(result);
        return Reading{label.gtin, label.count.value_or(1), std::move(label)};
    }
    const std::string plain(withoutSymbologyIdentifier(code));
    if (!isValidGtin(plain)) {
        reject(Outcome::NotFound, "Código não encontrado: " + code, progress);
        return std::nullopt;
    }
    return Reading{plain, 1, std::nullopt};
}

// The unit's or the tax unit's GTIN; else a case's, which holds a number of either.
ScanCounting::Found ScanCounting::findRow(const std::string& gtin, const std::string& code, Match& match,
                                          Progress& progress) {
    const auto key = gtinMatchKey(gtin);
    if (!key) return Found::None;
    if (findUnitRow(*key, code, match, progress)) return Found::Row;
    const auto inner = wrappedGtin13(gtin);
    if (!inner || !findUnitRow(*gtinMatchKey(*inner), code, match, progress)) return Found::None;
    const Value id = listing_.value(match.row, listing_.findColumn("ID"));
    const std::string unit = match.unit;
    const auto tax = units_.taxUnitOf(id);
    if (!tax || !tax->unitsPerCase || *tax->unitsPerCase <= 0) {
        caseQuestion_ = CaseQuestion{id, itemName(match.row), unit, code};
        return Found::CaseSize;
    }
    match.amount.numerator *= *tax->unitsPerCase;
    match.what = "caixa de " + listing_.format().general(*tax->unitsPerCase) + " " + unit;
    return Found::Row;
}

bool ScanCounting::findUnitRow(const std::string& key, const std::string& code, Match& match, Progress& progress) {
    const int row = rowToCount(key, code, progress);
    if (row >= 0) {
        match = Match{row, ScanAmount{}, unitOf(row), "", false};
        return true;
    }
    const auto ids = units_.rowsWithTaxEan(key);
    if (ids.empty()) return false;
    const int taxRow = rowAmong(ids, code, progress);
    if (taxRow < 0) return false;
    const auto tax = units_.taxUnitOf(listing_.value(taxRow, listing_.findColumn("ID")));
    const auto invoiced = toTenThousandths(number(taxRow, listing_.findColumn("pQTD")));
    if (!tax || tax->quantity <= 0 || !invoiced || *invoiced <= 0) return false; // nothing to convert with
    const std::string unit = tax->unit.empty() ? "un. trib." : tax->unit;
    match = Match{taxRow, ScanAmount{1, static_cast<double>(*invoiced), static_cast<double>(tax->quantity)}, unit, "",
                  true};
    return true;
}

// The listed row to count: a listed one still short of its invoiced quantity; else one still short anywhere in the
// table, listed again with every row; else the first listed one; else the first in the table. -1 when no row of the
// table carries the code.
int ScanCounting::rowToCount(const std::string& key, const std::string& code, Progress& progress) {
    const Listed listed = listing_.isOpen() ? listedRowFor(key) : Listed{};
    if (listed.stillShort) return listed.row;
    const auto stored = storedRowFor(key);
    if (!stored || (listed.row >= 0 && !stored->stillShort)) return listed.row;
    return showEveryRow(stored->id, code, progress);
}

// The same choice among rows known by their identities (those whose tax unit carries the code).
int ScanCounting::rowAmong(const std::vector<Value>& ids, const std::string& code, Progress& progress) {
    int firstListed = -1;
    std::optional<Value> shortElsewhere;
    for (const Value& id : ids) {
        const auto rows = store_.selectRepeated("SELECT pQTDConf, pQTD FROM produtos WHERE ID = ?", {id});
        if (rows.empty()) continue;
        const bool stillShort = storedNumber(rows[0][0]) < storedNumber(rows[0][1]);
        const int row = rowWithId(id);
        if (row >= 0 && stillShort) return row;
        if (row >= 0 && firstListed < 0) firstListed = row;
        if (row < 0 && stillShort && !shortElsewhere) shortElsewhere = id;
    }
    if (shortElsewhere) return showEveryRow(*shortElsewhere, code, progress);
    if (firstListed >= 0) return firstListed;
    return showEveryRow(ids.front(), code, progress);
}

int ScanCounting::showEveryRow(const Value& id, const std::string& code, Progress& progress) {
    if (listing_.isOpen()) listing_.saveOrDropPendingRow(); // nothing typed is lost by the new listing
    listing_.open("SELECT * FROM produtos");
    progress.log("Leitor: o item de " + code + " estava fora da lista; a lista mostra de novo todos os produtos");
    return rowWithId(id);
}

ScanCounting::Outcome ScanCounting::count(const Reading& reading, const Match& match, const std::string& code,
                                          Progress& progress) {
    const int row = match.row;
    ScanAmount amount = match.amount;
    amount.units = static_cast<double>(reading.count);
    Step step{listing_.value(row, listing_.findColumn("ID")), {}, amount, {}};
    std::optional<LotMismatch> mismatch;
    double refusedAt = 0;
    Moved moved = Moved::Yes;
    try {
        if (reading.label) mismatch = checkLot(units_.lotsOf(step.id), *reading.label);
        listing_.moveTo(row);
        listing_.post(); // an edit of this row goes first, so the count below adds to the stored one
        moved = moveCount(step, true, mismatch, refusedAt);
    } catch (const std::exception&) { // nothing was counted
        listing_.cancel();
        return reject(Outcome::NotSaved, "Erro: a leitura de " + code + " não foi gravada", progress);
    }
    if (moved == Moved::OverLimit) {
        // A box would be closed by the stuck scanner's next Enter: the refusal is shown as an unknown code is.
        const std::string invoiced =
            blind_ ? std::string() : " (" + listing_.displayText(row, listing_.findColumn("pQTD")) + ")";
        return reject(Outcome::Refused,
                      "Leitura recusada: " + itemName(row) + " passaria a " + listing_.format().general(refusedAt) +
                          ", mais de 100 vezes a quantidade da nota" + invoiced +
                          ". Verifique se o leitor está travado.",
                      progress);
    }
    listing_.reloadRow(row);
    steps_.push_back(std::move(step));
    if (reading.label || match.tax || !match.what.empty()) {
        const std::string scanned =
            listing_.format().general(amount.units) + " " + (match.what.empty() ? match.unit : match.what);
        progress.log((reading.label ? "Etiqueta " + code + ": " : std::string()) + itemName(row) + ": " + scanned +
                     " = " + listing_.format().general(amount.inCommercialUnits()) + " " + unitOf(row));
    }
    if (mismatch) progress.log("Lote divergente " + itemName(row) + ": " + mismatch->reason);
    return Outcome::Counted;
}

std::string ScanCounting::itemName(int row) const {
    std::string name = listing_.displayText(row, listing_.findColumn("pCOD"));
    if (const int description = listing_.findColumn("pDescricao"); description >= 0) {
        name += ' ';
        name += listing_.displayText(row, description);
    }
    return std::string(trimmed(name));
}

std::string ScanCounting::unitOf(int row) const {
    const int column = listing_.findColumn("pUND");
    return column < 0 ? std::string() : std::string(trimmed(listing_.displayText(row, column)));
}

// The count is written where it is read: another station's scan of the same item between the two makes the write
// find another count, and it is worked out again, so scans on all stations at the same moment all count. A lot
// mismatch is stored, or taken back, with the count, in one transaction.
ScanCounting::Moved ScanCounting::moveCount(Step& step, bool add, const std::optional<LotMismatch>& mismatch,
                                            double& refusedAt) {
    const std::string conferred = "COALESCE(pQTD = ?, " + store_.dialect().boolean(false) + ")";
    const std::string update = "UPDATE produtos SET pQTDConf = ?, pConferido = " + conferred +
                               " WHERE ID = ? AND pQTDConf IS NOT DISTINCT FROM ? RETURNING ID";
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        const auto rows = store_.selectRepeated("SELECT pQTDConf, pQTD FROM produtos WHERE ID = ?", {step.id});
        if (rows.empty()) throw std::runtime_error("o item foi apagado");
        const Value before = rows[0][0];
        const double was = storedNumber(before);
        const double next = add ? addedTo(was, step.amount) : takenFrom(was, step.amount);
        if (add && next > kMaxCountPerInvoiced * storedNumber(rows[0][1])) {
            refusedAt = next;
            return Moved::OverLimit;
        }
        // An item that had no count before its first scan has none again.
        std::vector<Value> params(2);
        if (add || !step.count.isNull() || next > 0) params = {Value(next), Value(next)};
        params.push_back(step.id);
        params.push_back(before);
        const bool together = add ? mismatch.has_value() : step.mismatch.has_value();
        std::optional<Transaction> transaction;
        if (together) transaction.emplace(store_.connection());
        if (store_.selectRepeated(update, params).empty()) continue;
        if (add) {
            step.count = before;
            if (mismatch) step.mismatch = units_.recordMismatch(step.id, *mismatch);
        } else if (step.mismatch) {
            units_.forgetMismatch(*step.mismatch);
        }
        if (transaction) transaction->commit();
        return Moved::Yes;
    }
    throw std::runtime_error("a contagem do item mudou a cada tentativa de gravar");
}

bool ScanCounting::undo() {
    if (steps_.empty()) return false;
    Step step = steps_.back();
    steps_.pop_back();
    const int row = rowWithId(step.id);
    if (row >= 0) { // an edit of this row goes first; a row no longer listed is still in the store
        listing_.moveTo(row);
        listing_.post();
    }
    double unused = 0;
    moveCount(step, false, std::nullopt, unused);
    listing_.reloadRow(row);
    return true;
}

ScanCounting::Outcome ScanCounting::reject(Outcome outcome, std::string_view line, Progress& progress) {
    progress.log(line);
    return outcome;
}

ScanCounting::Listed ScanCounting::listedRowFor(const std::string& key) {
    if (indexStale_) buildIndex();
    const auto found = rowsByKey_.find(key);
    if (found == rowsByKey_.end()) return {};
    const int counted = listing_.findColumn("pQTDConf"), invoiced = listing_.findColumn("pQTD");
    for (int row : found->second)
        if (number(row, counted) < number(row, invoiced)) return {row, true};
    return {found->second.front(), false};
}

// The same choice over the whole table as stored, in the order of the identities: the first row still short, else
// the first row. The pattern only narrows the rows read; the match key decides.
std::optional<ScanCounting::Stored> ScanCounting::storedRowFor(const std::string& key) {
    std::optional<Stored> first;
    for (const auto& row : store_.selectRepeated(
             "SELECT ID, pEAN, pQTDConf, pQTD FROM produtos WHERE pEAN LIKE ? ORDER BY ID", {Value("%" + key + "%")})) {
        if (!row[1].isText() || gtinMatchKey(trimmed(row[1].text())) != key) continue;
        const bool stillShort = storedNumber(row[2]) < storedNumber(row[3]);
        if (stillShort) return Stored{row[0], true};
        if (!first) first = Stored{row[0], false};
    }
    return first;
}

void ScanCounting::buildIndex() {
    rowsByKey_.clear();
    keyOfRow_.assign(static_cast<std::size_t>(listing_.rowCount()), std::nullopt);
    if (listing_.isOpen() && listing_.findColumn("pEAN") >= 0 && listing_.findColumn("pQTD") >= 0 &&
        listing_.findColumn("pQTDConf") >= 0 && listing_.findColumn("ID") >= 0) {
        for (int row = 0; row < listing_.rowCount(); ++row) {
            keyOfRow_[static_cast<std::size_t>(row)] = rowKey(row);
            if (const auto& key = keyOfRow_[static_cast<std::size_t>(row)]) rowsByKey_[*key].push_back(row);
        }
    }
    indexStale_ = false;
}

std::optional<std::string> ScanCounting::rowKey(int row) const {
    const Value& ean = listing_.value(row, listing_.findColumn("pEAN"));
    return ean.isText() ? gtinMatchKey(trimmed(ean.text())) : std::nullopt;
}

// A count or a quantity as a number; an empty one counts as nothing.
double ScanCounting::number(int row, int column) const {
    return storedNumber(listing_.value(row, column));
}

double ScanCounting::storedNumber(const Value& value) const {
    if (value.isNull()) return 0;
    if (!value.isText()) return value.asDouble();
    return listing_.format().parse(value.text()).value_or(0);
}

int ScanCounting::rowWithId(const Value& id) const {
    const int column = listing_.findColumn("ID");
    if (!listing_.isOpen() || column < 0) return -1;
    for (int row = 0; row < listing_.rowCount(); ++row)
        if (listing_.value(row, column) == id) return row;
    return -1;
}

// An edited EAN moves its row to another key; new, dropped or reordered rows renumber them all.
void ScanCounting::listingChanged(Change change, int row) {
    if (indexStale_ || change == Change::CurrentMoved) return;
    if (change == Change::Reset || row < 0 || static_cast<std::size_t>(row) >= keyOfRow_.size() ||
        keyOfRow_[static_cast<std::size_t>(row)] != rowKey(row))
        indexStale_ = true;
}

} // namespace gondar::store
