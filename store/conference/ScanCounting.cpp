#include "store/conference/ScanCounting.h"

#include "store/conference/Gtin.h"
#include "store/db/Dialect.h"
#include "store/text/Trimmed.h"

namespace gondar::store {

ScanCounting::ScanCounting(ProductStore& store, ProductListing& listing) : store_(store), listing_(listing) {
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
    const std::string code(trimmed(typed));
    const auto key = isValidGtin(code) ? gtinMatchKey(code) : std::nullopt;
    if (!key) return reject(Outcome::NotFound, "Código não encontrado: " + code, progress);
    int row = -1;
    try {
        row = rowToCount(*key, code, progress);
    } catch (const std::exception&) {
        return reject(Outcome::NotSaved, "Erro: a leitura de " + code + " não foi gravada", progress);
    }
    if (row < 0) return reject(Outcome::NotFound, "Código não encontrado: " + code, progress);

    const int counted = listing_.findColumn("pQTDConf"), invoiced = listing_.findColumn("pQTD");
    const double next = number(row, counted) + 1;
    if (next > kMaxCountPerInvoiced * number(row, invoiced)) {
        // A box would be closed by the stuck scanner's next Enter: the refusal is shown as an unknown code is.
        return reject(Outcome::Refused,
                      "Leitura recusada: " + itemName(row) + " passaria a " + listing_.format().general(next) +
                          ", mais de 100 vezes a quantidade da nota (" + listing_.displayText(row, invoiced) +
                          "). Verifique se o leitor está travado.",
                      progress);
    }
    Step step{listing_.value(row, listing_.findColumn("ID")), listing_.value(row, counted),
              listing_.value(row, listing_.findColumn("pConferido"))};
    try {
        listing_.moveTo(row);
        listing_.post(); // an edit of this row goes first, so the count below is the stored one plus one
        addOne(step.id);
    } catch (const std::exception&) { // nothing was counted
        listing_.cancel();
        return reject(Outcome::NotSaved, "Erro: a leitura de " + code + " não foi gravada", progress);
    }
    listing_.reloadRow(row);
    steps_.push_back(std::move(step));
    return Outcome::Counted;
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

int ScanCounting::showEveryRow(const Value& id, const std::string& code, Progress& progress) {
    if (listing_.isOpen()) listing_.saveOrDropPendingRow(); // nothing typed is lost by the new listing
    listing_.open("SELECT * FROM produtos");
    progress.log("Leitor: o item de " + code + " estava fora da lista; a lista mostra de novo todos os produtos");
    return rowWithId(id);
}

std::string ScanCounting::itemName(int row) const {
    std::string name = listing_.displayText(row, listing_.findColumn("pCOD"));
    if (const int description = listing_.findColumn("pDescricao"); description >= 0) {
        name += ' ';
        name += listing_.displayText(row, description);
    }
    return std::string(trimmed(name));
}

// One more in the store itself, so scans of the same item on other stations at the same moment all count.
void ScanCounting::addOne(const Value& id) {
    const std::string next = "COALESCE(pQTDConf, 0) + 1";
    const std::string conferred = "COALESCE(" + next + " = pQTD, " + store_.dialect().boolean(false) + ")";
    store_.execute("UPDATE produtos SET pQTDConf = " + next + ", pConferido = " + conferred + " WHERE ID = ?", {id});
}

bool ScanCounting::undo() {
    if (steps_.empty()) return false;
    const Step step = steps_.back();
    steps_.pop_back();
    const int row = rowWithId(step.id);
    if (row >= 0) { // an edit of this row goes first; a row no longer listed is still in the store
        listing_.moveTo(row);
        listing_.post();
    }
    takeOne(step);
    listing_.reloadRow(row);
    return true;
}

// One less in the store itself, so another station's scans of the item meanwhile stay counted; an item that had
// no count before its first scan has none again.
void ScanCounting::takeOne(const Step& step) {
    const std::string previous =
        step.count.isNull() ? "CASE WHEN pQTDConf <= 1 THEN NULL ELSE pQTDConf - 1 END" : "pQTDConf - 1";
    const std::string conferred = "COALESCE(" + previous + " = pQTD, " + store_.dialect().boolean(false) + ")";
    store_.execute("UPDATE produtos SET pQTDConf = " + previous + ", pConferido = " + conferred + " WHERE ID = ?",
                   {step.id});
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
    for (const auto& row : store_.select("SELECT ID, pEAN, pQTDConf, pQTD FROM produtos WHERE pEAN LIKE ? ORDER BY ID",
                                         {Value("%" + key + "%")})) {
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
