#pragma once
// Everything the SQL of the two engines spells differently, so no operation needs to know which one it talks to.
// It knows no table: names of tables and columns come from whoever owns them.
#include "store/db/ColumnDefinition.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::store {

class Dialect {
public:
    virtual ~Dialect() = default;

    // CREATE TABLE of `table` with these columns, in their order. A server's keeps an existing table.
    virtual std::string tableDefinition(std::string_view table, std::span<const ColumnDefinition> columns) const = 0;
    // Empties `table` and starts the numbering of its identity column from 1 again: the statements in their order,
    // undone together by the transaction around them (a server's plain sequence reset never is).
    virtual std::vector<std::string> emptyTable(std::string_view table) const = 0;
    virtual std::string boolean(bool value) const = 0;
    // `column` against one bound %pattern%: ASCII letters in any case, no escape character, any column type.
    virtual std::string like(std::string_view column) const = 0;
    // The leading integer of a text column (0 when it has none), for numeric ordering.
    virtual std::string integerPrefix(std::string_view column) const = 0;
    // GROUP BY `column`, the groups in the byte order of their values.
    virtual std::string groupedBy(std::string_view column) const = 0;
    // `sql` with its rows in the order of `identity` when it names no order itself (a server promises none).
    virtual std::string inIdentityOrder(const std::string& sql, std::string_view identity) const = 0;
    // An INSERT that answers the `identity` it gave, where the engine can say so in the same round trip.
    virtual std::string returning(const std::string& insert, std::string_view identity) const = 0;
    // `sql` with its ? parameters written as this engine wants them.
    virtual std::string parameters(const std::string& sql) const = 0;

    // Statements that make every update of a row of `table` tell the other connections its `identity` (none where
    // nobody listens), and the statement that listens to them.
    virtual std::string changeNotices(std::string_view table, std::string_view identity) const = 0;
    virtual std::string listenForChanges(std::string_view table) const = 0;
    // Statements every new connection runs first.
    virtual std::string connectionSetup() const = 0;
    // Statements that relax (bulk) or restore the syncing of every commit.
    virtual std::string bulkWrites(bool bulk) const = 0;
    // The statement that switches the file's journal mode and answers the mode taken; empty where there is none.
    virtual std::string journalMode(std::string_view mode) const = 0;

    // CREATE TABLE of `table` unless it exists, for a table made on first use.
    virtual std::string tableIfMissing(std::string_view table, std::span<const ColumnDefinition> columns) const = 0;
    // Statements after which deleting rows of `table`, one by one or all at once, deletes the rows of `follower`
    // whose `key` is their `identity`: a side table follows its rows whoever deletes them.
    virtual std::vector<std::string> followDeletes(std::string_view table, std::string_view identity,
                                                   std::string_view follower, std::string_view key) const = 0;
};

const Dialect& sqliteDialect();
const Dialect& postgresDialect();

} // namespace gondar::store
