/*
 * Turns a backup document into rows of restored columns while it is being parsed. For each value
 * the parser's callbacks ask for a role, worked out from the path of open levels and the last key.
 * Containers on the route to the rows push a level, and the others are skipped. Column values
 * gather in the Original or Current set, and the end of the row converts one set and passes it to
 * the sink. Errors are thrown from inside the callbacks, which ends the parse at that point.
 */
#include "store/maintenance/BackupJson.h"

#include "store/maintenance/RestoredValue.h"

#include <nlohmann/json.hpp>

#include <array>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace gondar::store {
namespace {

using Json = nlohmann::json;

[[noreturn]] void invalid(const std::string& what) {
    throw std::runtime_error("Arquivo de backup inválido: " + what);
}

[[noreturn]] void missing(const char* name) {
    invalid(std::string("falta \"") + name + "\"");
}

JsonScalar scalarOf(JsonScalar::Kind kind) {
    JsonScalar value;
    value.kind = kind;
    return value;
}

// The slots follow the order of kRestoredColumns. An empty slot means the member was absent, which
// is not the same as a null written in the file.
constexpr std::size_t kRestoredCount = std::size(kRestoredColumns);
using RowValues = std::array<std::optional<JsonScalar>, kRestoredCount>;

// The document is read as a stream of events: only the few levels on the way to the rows' values are followed,
// every other value is passed over by counting its depth, and a row is handed on as soon as it ends. So nothing
// of the file is held beyond one row, whatever its size or depth. Where a member repeats, the row values take
// the last one (as a whole-document reader would); the levels above take the first of the expected kind.
class BackupEvents {
public:
    explicit BackupEvents(const BackupRowSink& sink) : sink_(sink) {}

    std::size_t rows() const { return rows_; }

    bool null() { return scalar(JsonScalar()); }
    bool boolean(bool) { return scalar(scalarOf(JsonScalar::Kind::Boolean)); }
    // The parser reports negative integers here and the others through number_unsigned; an integer
    // too large for 64 bits arrives at number_float.
    bool number_integer(Json::number_integer_t value) {
        JsonScalar number = scalarOf(JsonScalar::Kind::Integer);
        number.integer = value;
        return scalar(std::move(number));
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        JsonScalar number = scalarOf(JsonScalar::Kind::Unsigned);
        number.unsignedInteger = value;
        return scalar(std::move(number));
    }
    // The spelling travels with the double, which may not hold every digit that was written.
    bool number_float(Json::number_float_t value, const Json::string_t& spelled) {
        JsonScalar number = scalarOf(JsonScalar::Kind::Real);
        number.real = value;
        number.text = spelled;
        return scalar(std::move(number));
    }
    bool string(Json::string_t& value) {
        // The role is only peeked at here, because scalar() below takes it; taking it twice would
        // make the text look like a value to skip.
        JsonScalar text = scalarOf(JsonScalar::Kind::Text);
        if (!skipping_ && peekRole() == Role::Column) text.text = std::move(value); // the others are not kept
        return scalar(std::move(text));
    }
    // JSON text has no binary values; the parser's interface requires the callback all the same.
    bool binary(Json::binary_t&) { return scalar(scalarOf(JsonScalar::Kind::Structure)); }

    bool start_object(std::size_t) { return start(true); }
    bool start_array(std::size_t) { return start(false); }
    bool end_object() { return end(); }
    bool end_array() { return end(); }
    bool key(Json::string_t& name);

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        invalid("não é um documento JSON");
    }

private:
    enum class Level { Root, Fdbs, Manager, TableList, Table, RowList, Row, Values };
    // What the next value is to the reader.
    enum class Role { Skip, Root, Fdbs, Manager, TableList, Table, RowList, Row, Original, Current, Column };

    Role peekRole() const;
    Role takeRole();
    bool scalar(JsonScalar&& value);
    void place(Role role, JsonScalar&& value);
    bool start(bool object);
    bool startObject(Role role);
    bool startArray(Role role);
    bool end();
    void startRow();
    void endRow();

    // Held by reference, so the sink must outlive the parse.
    const BackupRowSink& sink_;
    std::vector<Level> path_;  // at most the eight levels above
    std::size_t skipping_ = 0; // depth inside a value passed over
    Role memberRole_ = Role::Skip;
    std::size_t column_ = 0;
    // Each turns true when its object or array is entered, not when its key is seen.
    bool fdbs_ = false, manager_ = false, tableList_ = false, rowList_ = false;
    std::size_t tables_ = 0, rows_ = 0;
    RowValues original_, current_;
    bool hasOriginal_ = false, hasCurrent_ = false;
    // Points at the set being filled. The Column role arises only inside Original or Current,
    // whose start sets this pointer, so place() can rely on it.
    RowValues* collecting_ = nullptr;
};

// Elements of a list have no key, so the list itself decides their role; anywhere else the last
// key has decided it. Only the first element of TableList can be a table.
BackupEvents::Role BackupEvents::peekRole() const {
    if (path_.empty()) return Role::Root;
    switch (path_.back()) {
    case Level::TableList:
        return tables_ == 0 ? Role::Table : Role::Skip;
    case Level::RowList:
        return Role::Row;
    default:
        return memberRole_;
    }
}

// Uses up the role so that a key applies to one value only. Each element of TableList is counted
// whatever its kind, so the second and later ones are skipped.
BackupEvents::Role BackupEvents::takeRole() {
    const Role role = peekRole();
    if (!path_.empty() && path_.back() == Level::TableList) ++tables_;
    memberRole_ = Role::Skip;
    return role;
}

bool BackupEvents::key(Json::string_t& name) {
    // Keys inside a skipped value must not be matched against the level around it: a "RowList"
    // nested somewhere in ColumnList is not the table's own.
    if (skipping_) return true;
    memberRole_ = Role::Skip;
    switch (path_.back()) {
    case Level::Root:
        // The flag is set only once an object is entered, so with "FDBS": 1 followed by "FDBS":
        // {...} the second is still read. The three levels below work the same way.
        if (name == "FDBS" && !fdbs_) memberRole_ = Role::Fdbs;
        break;
    case Level::Fdbs:
        if (name == "Manager" && !manager_) memberRole_ = Role::Manager;
        break;
    case Level::Manager:
        if (name == "TableList" && !tableList_) memberRole_ = Role::TableList;
        break;
    case Level::Table:
        if (name == "RowList" && !rowList_) memberRole_ = Role::RowList;
        break;
    case Level::Row:
        if (name == "Original") memberRole_ = Role::Original;
        if (name == "Current") memberRole_ = Role::Current;
        break;
    case Level::Values:
        for (std::size_t i = 0; i < kRestoredCount; ++i)
            if (name == kRestoredColumns[i]) {
                memberRole_ = Role::Column;
                column_ = i;
            }
        break;
    default:
        break;
    }
    return true;
}

bool BackupEvents::scalar(JsonScalar&& value) {
    if (!skipping_) place(takeRole(), std::move(value));
    return true;
}

// A value that is not one of the objects or arrays the reader enters.
void BackupEvents::place(Role role, JsonScalar&& value) {
    switch (role) {
    case Role::Root:
        invalid("não é um documento JSON");
    case Role::Table:
        invalid("nenhuma tabela");
    case Role::Row:
        invalid("linha que não é um objeto");
    // A null or an array here cancels an earlier object of the same name, so the last occurrence
    // decides and endRow() may fall back to the other version.
    case Role::Original:
        hasOriginal_ = false;
        break;
    case Role::Current:
        hasCurrent_ = false;
        break;
    // Nulls and nested containers are stored too, as scalars of their kind, so the column counts
    // as present and endRow() converts it.
    case Role::Column:
        (*collecting_)[column_] = std::move(value);
        break;
    default: // a level of another kind counts as missing
        break;
    }
}

bool BackupEvents::start(bool object) {
    if (skipping_) {
        ++skipping_;
        return true;
    }
    // A container that the role does not admit is treated as a single value of kind Structure,
    // then its contents are passed over. The depth starts at 1 for the container itself: [[], []]
    // takes it through 1, 2, 1, 2, 1 and 0, with path_ unchanged.
    const Role role = takeRole();
    if (object ? startObject(role) : startArray(role)) return true;
    place(role, scalarOf(JsonScalar::Kind::Structure));
    skipping_ = 1;
    return true;
}

bool BackupEvents::startObject(Role role) {
    switch (role) {
    case Role::Root:
        path_.push_back(Level::Root);
        return true;
    case Role::Fdbs:
        fdbs_ = true;
        path_.push_back(Level::Fdbs);
        return true;
    case Role::Manager:
        manager_ = true;
        path_.push_back(Level::Manager);
        return true;
    case Role::Table:
        path_.push_back(Level::Table);
        return true;
    case Role::Row:
        startRow();
        path_.push_back(Level::Row);
        return true;
    case Role::Original:
    case Role::Current:
        // The set is emptied on entry so that a repeated "Current" replaces the earlier one whole
        // instead of mixing columns of both.
        collecting_ = role == Role::Original ? &original_ : &current_;
        (role == Role::Original ? hasOriginal_ : hasCurrent_) = true;
        *collecting_ = RowValues{};
        path_.push_back(Level::Values);
        return true;
    default:
        return false;
    }
}

bool BackupEvents::startArray(Role role) {
    if (role == Role::TableList) {
        tableList_ = true;
        path_.push_back(Level::TableList);
        return true;
    }
    if (role == Role::RowList) {
        rowList_ = true;
        path_.push_back(Level::RowList);
        return true;
    }
    return false;
}

bool BackupEvents::end() {
    // A skipped container never pushed a level, so its end must only lower the depth; popping here
    // would lose the level around it.
    if (skipping_) {
        --skipping_;
        return true;
    }
    const Level level = path_.back();
    path_.pop_back();
    // Required members are checked when their parent ends, since they may come in any order within
    // it.
    switch (level) {
    case Level::Root:
        if (!fdbs_) missing("FDBS");
        break;
    case Level::Fdbs:
        if (!manager_) missing("Manager");
        break;
    case Level::Manager:
        if (!tableList_) missing("TableList");
        break;
    case Level::TableList:
        if (tables_ == 0) invalid("nenhuma tabela");
        break;
    case Level::Table:
        if (!rowList_) missing("RowList");
        break;
    case Level::Row:
        endRow();
        break;
    default:
        break;
    }
    return true;
}

void BackupEvents::startRow() {
    // Counted before any value is converted, so the row number given to restoredValue() starts at
    // 1.
    ++rows_;
    hasOriginal_ = hasCurrent_ = false;
    original_ = current_ = RowValues{};
}

// The values a row holds now: its changed version when it has one, else the one read.
void BackupEvents::endRow() {
    // The two versions are not merged: a column missing from Current is not filled from Original.
    // Conversion waits until here, so an unfit value in an Original that Current supersedes raises
    // no error. A row with neither version still reaches the sink, as an empty BackupRow.
    const RowValues* values = hasCurrent_ ? &current_ : hasOriginal_ ? &original_ : nullptr;
    BackupRow row;
    if (values)
        for (std::size_t i = 0; i < kRestoredCount; ++i)
            if (const auto& json = (*values)[i])
                row.emplace_back(std::string(kRestoredColumns[i]), restoredValue(kRestoredColumns[i], *json, rows_));
    sink_(std::move(row));
}

} // namespace

// The parser itself skips the UTF-8 byte-order mark that backupJson() puts first, and it rejects
// further text after the document.
std::size_t readBackupRows(std::istream& in, const BackupRowSink& row) {
    BackupEvents events(row);
    // A read error ends the text early, which the parser reports as a broken document.
    if (!Json::sax_parse(in, &events)) invalid("não é um documento JSON");
    return events.rows();
}

std::vector<BackupRow> parseBackupJson(const std::string& text) {
    std::istringstream in(text);
    std::vector<BackupRow> rows;
    // If a later row fails, the exception discards the rows gathered so far, so the caller gets
    // all of them or none.
    readBackupRows(in, [&rows](BackupRow&& row) { rows.push_back(std::move(row)); });
    return rows;
}

} // namespace gondar::store
