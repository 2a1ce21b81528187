/*
 * Keeps the result of a product query in memory, with one current row and at most one row under
 * edit. Opening reads all rows at once; navigation then works on the copy in memory. Edits wait
 * beside the rows, as values in pending_ and as raw texts in typed_, until post converts them,
 * writes them to the database and copies them into the row. Moving to another row, starting a new
 * one or refreshing first posts a modified edit and cancels an untouched one. Observers and hooks
 * are told after the state has changed.
 */
#include "store/listing/ProductListing.h"

#include "store/ProductSchema.h"
#include "store/db/Dialect.h"
#include "store/listing/FieldText.h"
#include "store/listing/Representation.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace gondar::store {
namespace {

const Value kNull;

// Yields "A, B" for an INSERT or, with assign, "A = ?, B = ?" for an UPDATE. The order is that of
// values, and the callers bind their parameters in the same order.
std::string columnList(const std::vector<std::pair<int, Value>>& values,
                       const std::vector<ProductListing::Column>& columns, const char* separator, bool assign) {
    std::string out;
    for (const auto& [column, value] : values) {
        if (!out.empty()) out += separator;
        out += columns[static_cast<std::size_t>(column)].name + (assign ? " = ?" : "");
    }
    return out;
}

} // namespace

ProductListing::ProductListing(ProductStore& store, NumberFormat format) : store_(store), format_(std::move(format)) {}

// Columns and rows are gathered in locals and moved into the members only when the whole result
// has been read, so a query that throws leaves the listing closed and not half filled. An edit
// under way is discarded by the close at the start; callers that want it kept must post it before.
void ProductListing::open(const std::string& sql, std::vector<Value> params) {
    close();
    Database& db = store_.connection();
    Statement statement = db.prepare(db.dialect().inIdentityOrder(sql, kProductIdentity));
    statement.bindAll(params);
    std::vector<Column> columns;
    for (int c = 0; c < statement.columnCount(); ++c) {
        std::string name = productColumnName(statement.columnName(c));
        const FieldType type = fieldTypeFromDeclaration(productDeclaredType(name, statement.declaredType(c)));
        columns.push_back({std::move(name), type});
    }
    std::vector<std::vector<Value>> rows;
    while (statement.step()) {
        std::vector<Value> row;
        row.reserve(columns.size());
        for (int c = 0; c < statement.columnCount(); ++c)
            row.push_back(fromStoredValue(statement.column(c), columns[static_cast<std::size_t>(c)].type));
        rows.push_back(std::move(row));
    }
    sql_ = sql;
    params_ = std::move(params);
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    state_ = State::Browse;
    // -1 stands for no current row and goes with an empty result.
    current_ = rows_.empty() ? -1 : 0;
    notify(ListingObserver::Change::Reset);
    run(hooks.afterOpen);
    if (current_ >= 0) run(hooks.afterScroll);
}

void ProductListing::close() {
    const bool wasOpen = isOpen();
    rows_.clear();
    columns_.clear();
    pending_.clear();
    typed_.clear();
    modified_ = false;
    current_ = -1;
    state_ = State::Inactive;
    if (wasOpen) notify(ListingObserver::Change::Reset);
}

void ProductListing::refresh() {
    requireOpen();
    saveOrDropPendingRow();
    // Read after the pending row is settled, because cancelling a new row can change which row is
    // current. The place is kept by position and not by ID.
    const int keep = current_;
    const std::string sql = sql_;
    auto hooksBefore = hooks;
    hooks.afterOpen = nullptr; // a refresh re-reads the rows; only an open changes the count label
    hooks.afterScroll = nullptr;
    try {
        open(sql, params_);
    } catch (...) {
        // The hooks must come back on failure too, or later opens would run without them.
        hooks = hooksBefore;
        throw;
    }
    hooks = hooksBefore;
    // The new result may be shorter: with row 7 current and only 4 rows left, row 3 becomes
    // current.
    if (!rows_.empty()) current_ = std::clamp(keep, 0, rowCount() - 1);
    notify(ListingObserver::Change::CurrentMoved, current_);
    if (current_ >= 0) run(hooks.afterScroll);
}

void ProductListing::reloadRows(const std::vector<Value>& ids) {
    const int id = findColumn("ID");
    if (!isOpen() || id < 0) return;
    if (ids.empty()) return;
    // One pass over the rows whatever the number of changes: another station's bulk update must not stall the grid.
    std::unordered_set<double> wanted;
    // IDs are compared as doubles, so an integer and a real of the same number match.
    for (const Value& changed : ids)
        wanted.insert(changed.asDouble());
    for (int row = 0; row < rowCount(); ++row) {
        const Value& have = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(id)];
        // Rows without an ID are passed over, and so is the row under edit, so that the edit is
        // not disturbed by values from the database.
        if (have.isNull() || !wanted.contains(have.asDouble()) || (row == current_ && isEditing())) continue;
        reloadRow(row, have);
    }
}

void ProductListing::reloadRow(int row) {
    const int id = findColumn("ID");
    if (!isOpen() || id < 0 || row < 0 || row >= rowCount() || (row == current_ && isEditing())) return;
    const Value& have = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(id)];
    if (!have.isNull()) reloadRow(row, have);
}

void ProductListing::reloadRow(int row, const Value& id) {
    Statement statement = store_.connection().prepare("SELECT * FROM produtos WHERE ID = ?");
    statement.bind(1, id);
    if (!statement.step()) return; // deleted meanwhile: it stays until the next open
    auto& values = rows_[static_cast<std::size_t>(row)];
    for (int c = 0; c < statement.columnCount(); ++c) {
        // Matched by name, since the listing's query may return other columns than the table, or
        // in another order. Listing columns the table does not have keep their old values.
        const int column = findColumn(productColumnName(statement.columnName(c)));
        if (column >= 0)
            values[static_cast<std::size_t>(column)] =
                fromStoredValue(statement.column(c), columns_[static_cast<std::size_t>(column)].type);
    }
    notify(ListingObserver::Change::RowUpdated, row);
    if (row == current_) run(hooks.afterScroll);
}

int ProductListing::findColumn(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == name) return static_cast<int>(i);
    return -1;
}

// For callers that cannot go on without the column; findColumn reports the same case as -1.
int ProductListing::requireColumn(std::string_view name) const {
    const int column = findColumn(name);
    if (column < 0) throw std::runtime_error("Campo '" + std::string(name) + "' não existe na lista de produtos");
    return column;
}

void ProductListing::requireOpen() const {
    if (!isOpen()) throw std::runtime_error("Operação impossível: a lista de produtos está fechada");
}

// Shows a value set during the edit in place of the stored one. Raw typed texts are not seen here:
// they become values only when the row is posted.
const Value& ProductListing::value(int row, int column) const {
    if (row == current_ && isEditing()) {
        const auto it = pending_.find(column);
        if (it != pending_.end()) return it->second;
    }
    return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

std::string ProductListing::displayText(int row, int column) const {
    // The typed text is shown as it is, so an unfinished entry such as "1," is neither reformatted
    // nor refused while it is being typed.
    if (row == current_) {
        const auto typed = typed_.find(column);
        if (typed != typed_.end()) return typed->second;
    }
    return store::displayText(value(row, column), columns_.at(static_cast<std::size_t>(column)).type, format_);
}

std::string ProductListing::fieldText(std::string_view name) const {
    const int column = findColumn(name);
    if (column < 0 || current_ < 0) return "";
    return displayText(current_, column);
}

// An unknown name throws here, whereas fieldText gives an empty text. With no current row the
// result is NULL.
const Value& ProductListing::currentValue(std::string_view name) const {
    const int column = requireColumn(name);
    return current_ < 0 ? kNull : value(current_, column);
}

void ProductListing::first() {
    moveTo(0);
}
void ProductListing::prior() {
    moveTo(std::max(current_ - 1, 0));
}
void ProductListing::next() {
    moveTo(std::min(current_ + 1, rowCount() - 1));
}
void ProductListing::last() {
    moveTo(rowCount() - 1);
}

void ProductListing::moveTo(int row) {
    requireOpen();
    // Moving to the row that is already current returns before the save, so an edit on it goes on.
    if (rows_.empty() || row < 0 || row >= rowCount() || row == current_) return;
    saveOrDropPendingRow();
    // Cancelling an untouched new row shortens the list, so the target is limited again: with 4
    // rows, the new one included, target 3 becomes 2.
    setCurrent(std::min(row, rowCount() - 1));
}

void ProductListing::setCurrent(int row) {
    current_ = row;
    notify(ListingObserver::Change::CurrentMoved, row);
    if (row >= 0) run(hooks.afterScroll);
}

void ProductListing::saveOrDropPendingRow() {
    if (!isEditing()) return;
    // post may throw; the exception then also stops the move, append or refresh that called this,
    // and the edit stays open.
    if (modified_)
        post();
    else
        cancel();
}

void ProductListing::append() {
    requireOpen();
    saveOrDropPendingRow();
    // The count is taken after the pending row is settled, as dropping it would make an earlier
    // count one too high.
    startNewRow(rowCount());
}

void ProductListing::insert() {
    requireOpen();
    saveOrDropPendingRow();
    startNewRow(std::max(current_, 0));
}

// The new row exists only in memory, with every value NULL, until post inserts it. Callers settle
// the previous edit first, so no leftover values end up in this row.
void ProductListing::startNewRow(int at) {
    rows_.insert(rows_.begin() + at, std::vector<Value>(columns_.size()));
    state_ = State::Insert;
    modified_ = false;
    notify(ListingObserver::Change::Reset);
    setCurrent(at);
}

void ProductListing::edit() {
    requireOpen();
    // Lets setValue and setFieldText call this on every change without restarting the edit.
    if (isEditing()) return;
    if (rows_.empty()) { // editing an empty result starts a new row, as the data layer does
        append();
        return;
    }
    state_ = State::Edit;
    notify(ListingObserver::Change::CurrentMoved, current_);
}

void ProductListing::setValue(std::string_view name, Value value) {
    const int column = requireColumn(name);
    edit();
    pending_[column] = std::move(value);
    // An older typed text would win over this value in pendingValues and on display, so it has to
    // go.
    typed_.erase(column);
    modified_ = true;
    notify(ListingObserver::Change::RowUpdated, current_);
}

void ProductListing::setFieldText(std::string_view name, std::string text) {
    const int column = requireColumn(name);
    edit();
    typed_[column] = std::move(text);
    modified_ = true;
    notify(ListingObserver::Change::RowUpdated, current_);
}

std::vector<std::pair<int, Value>> ProductListing::pendingValues() const {
    // Starts from the set values and lets typed texts replace them. The map holds each column
    // once, so no column is named twice in the SQL.
    std::map<int, Value> values = pending_;
    for (const auto& [column, text] : typed_)
        values[column] = valueFromText(text, columns_[static_cast<std::size_t>(column)].type, format_);
    std::vector<std::pair<int, Value>> out;
    for (auto& [column, value] : values)
        out.emplace_back(column, toStoredValue(value, columns_[static_cast<std::size_t>(column)].type));
    return out;
}

void ProductListing::post() {
    requireOpen();
    if (!isEditing()) return;
    auto values = pendingValues(); // a typed text that is not a value throws here, leaving the edit as it was
    // The database is written before anything in memory changes. If the statement throws, the
    // state and the pending entries remain, and the row can be corrected and posted again.
    if (state_ == State::Insert)
        postInsert(values);
    else
        postEdit(values);
    // The stored form is converted back, so the row holds what open would have made of the same
    // values. For a new row this includes the entries postInsert adds.
    auto& row = rows_[static_cast<std::size_t>(current_)];
    for (const auto& [column, value] : values)
        row[static_cast<std::size_t>(column)] = fromStoredValue(value, columns_[static_cast<std::size_t>(column)].type);
    pending_.clear();
    typed_.clear();
    modified_ = false;
    state_ = State::Browse;
    notify(ListingObserver::Change::RowUpdated, current_);
    run(hooks.afterPost);
}

void ProductListing::postInsert(std::vector<std::pair<int, Value>>& values) {
    std::string sql = "INSERT INTO produtos ";
    // A new row can be posted with nothing set, and an empty column list would not be valid SQL.
    if (values.empty()) {
        sql += "DEFAULT VALUES";
    } else {
        sql += "(" + columnList(values, columns_, ", ", false) + ") VALUES (";
        for (std::size_t i = 0; i < values.size(); ++i)
            sql += i ? ", ?" : "?";
        sql += ")";
    }
    std::vector<Value> params;
    for (const auto& entry : values)
        params.push_back(entry.second);
    Database& db = store_.connection();
    const std::int64_t newId = db.insert(sql, params, kProductIdentity);
    // The columns left unset take their defaults: the conferred flag 0, the identity from the engine.
    const auto isSet = [&](int column) {
        return std::any_of(values.begin(), values.end(), [&](const auto& e) { return e.first == column; });
    };
    // An ID that was entered by hand is kept. The generated one is needed in the row, because
    // later edits, reloads and deletes find the record by it.
    if (const int id = findColumn("ID"); id >= 0 && !isSet(id)) values.emplace_back(id, Value(newId));
    if (const int flag = findColumn("pConferido"); flag >= 0 && !isSet(flag)) values.emplace_back(flag, Value(false));
}

void ProductListing::postEdit(std::vector<std::pair<int, Value>>& values) {
    // Without this an UPDATE with an empty SET list would be built.
    if (values.empty()) return;
    const int id = requireColumn("ID");
    std::vector<Value> params;
    for (const auto& entry : values)
        params.push_back(entry.second);
    // Taken from the stored row and not from the pending values, so an edit that changes the ID
    // itself still finds the old record. It goes last because the WHERE placeholder comes last.
    params.push_back(rows_[static_cast<std::size_t>(current_)][static_cast<std::size_t>(id)]);
    store_.connection().execute("UPDATE produtos SET " + columnList(values, columns_, ", ", true) + " WHERE ID = ?",
                                params);
}

void ProductListing::cancel() {
    if (!isEditing()) return;
    // Noted before the state is reset: a new row has to leave the list, an edited one only loses
    // its changes.
    const bool dropRow = state_ == State::Insert;
    pending_.clear();
    typed_.clear();
    modified_ = false;
    state_ = State::Browse;
    if (!dropRow) {
        notify(ListingObserver::Change::RowUpdated, current_);
        return;
    }
    rows_.erase(rows_.begin() + current_);
    notify(ListingObserver::Change::Reset);
    // The row that moved up becomes current, or the last one if the end was removed: dropping row
    // 5 of rows 0 to 5 leads to row 4.
    setCurrent(rows_.empty() ? -1 : std::min(current_, rowCount() - 1));
}

void ProductListing::deleteCurrent() {
    requireOpen();
    // A new row is not in the table yet, so dropping it from memory is all there is to delete.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (current_ < 0) return;
    const int id = requireColumn("ID");
    store_.connection().execute("DELETE FROM produtos WHERE ID = ?",
                                {rows_[static_cast<std::size_t>(current_)][static_cast<std::size_t>(id)]});
    // Removed only after the DELETE has run, so an exception from it leaves the row in the list.
    rows_.erase(rows_.begin() + current_);
    notify(ListingObserver::Change::Reset);
    setCurrent(rows_.empty() ? -1 : std::min(current_, rowCount() - 1));
}

void ProductListing::enableControls() {
    // Suspensions are counted, and only the end of the outermost one sends a single Reset in place
    // of the notifications held back. A call without a suspension does nothing.
    if (suspended_ > 0 && --suspended_ == 0) notify(ListingObserver::Change::Reset);
}

void ProductListing::removeObserver(ListingObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void ProductListing::notify(ListingObserver::Change change, int row) {
    if (suspended_ > 0) return;
    const auto observers = observers_; // an observer may detach itself while notified
    for (auto* observer : observers)
        observer->listingChanged(change, row);
}

void ProductListing::run(const std::function<void()>& hook) const {
    if (hook) hook();
}

} // namespace gondar::store
