#pragma once
// Everything the SQL of the two engines spells differently, so no operation needs to know which one it talks to.
#include "store/ProductSchema.h"

#include <string>
#include <string_view>

namespace gondar::store {

class Dialect {
public:
    virtual ~Dialect() = default;

    // Type and constraints of one of the fifteen columns in this engine's CREATE TABLE.
    virtual std::string columnDefinition(const ProductColumn& column) const = 0;
    // CREATE TABLE, or the start of it up to the table's name.
    virtual std::string createTable() const = 0;
    // Makes the identity start from 1 again, once the table is empty.
    virtual std::string identityReset() const = 0;
    // Empties the table and starts the identity from 1 again, both undone with the transaction around them (a
    // server's plain sequence reset never is).
    virtual std::string emptyTable() const = 0;
    virtual std::string boolean(bool value) const = 0;
    // `column` against one bound %pattern%: ASCII letters in any case, no escape character, any column type.
    virtual std::string like(std::string_view column) const = 0;
    // The leading integer of a text column (0 when it has none), for numeric ordering.
    virtual std::string integerPrefix(std::string_view column) const = 0;
    // GROUP BY `column`, the groups in the byte order of their values.
    virtual std::string groupedBy(std::string_view column) const = 0;
    // A listing statement whose rows come in the order of their identities when it names no order itself.
    virtual std::string listing(const std::string& sql) const = 0;
    // An INSERT that answers the identity it gave, where the engine can say so in the same round trip.
    virtual std::string returningId(const std::string& insert) const = 0;
    // `sql` with its ? parameters written as this engine wants them.
    virtual std::string parameters(const std::string& sql) const = 0;
    // The column name as the operations spell it, from the one the engine reports.
    virtual std::string columnName(std::string_view reported) const = 0;

    // Statements that make every change of a row tell the other connections (none where nobody listens).
    virtual std::string changeNotices() const = 0;
    // Statements run on every new connection.
    virtual std::string connectionSetup() const = 0;
    // Statements that relax (bulk) or restore the syncing of every commit.
    virtual std::string bulkWrites(bool bulk) const = 0;
    // The statement that switches the file's journal mode and answers the mode taken; empty where there is none.
    virtual std::string journalMode(std::string_view mode) const = 0;
};

const Dialect& sqliteDialect();
const Dialect& postgresDialect();

} // namespace gondar::store
