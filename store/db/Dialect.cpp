#include "store/db/Dialect.h"

#include <QString>

namespace gondar::store {
namespace {

std::string text(std::string_view view) {
    return std::string(view);
}

std::string columnList(std::span<const ColumnDefinition> columns, std::string (*definition)(const ColumnDefinition&)) {
    std::string list;
    for (const auto& column : columns) {
        if (!list.empty()) list += ", ";
        list += text(column.name) + " " + definition(column);
    }
    return list;
}

class SqliteDialect : public Dialect {
public:
    std::string tableDefinition(std::string_view table, std::span<const ColumnDefinition> columns) const override {
        return "CREATE TABLE " + text(table) + " (" + columnList(columns, definition) + ")";
    }
    // AUTOINCREMENT keeps the greatest number it handed out in sqlite_sequence, inside the same transaction.
    std::vector<std::string> emptyTable(std::string_view table) const override {
        return {"DELETE FROM " + text(table), "UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE name = '" + text(table) + "'"};
    }
    std::string boolean(bool value) const override { return value ? "True" : "False"; }
    std::string like(std::string_view column) const override { return text(column) + " LIKE ?"; }
    std::string integerPrefix(std::string_view column) const override {
        return "CAST(" + text(column) + " AS INTEGER)";
    }
    std::string groupedBy(std::string_view column) const override { return "GROUP BY " + text(column); }
    // A plain select of one table gives its rows in the order of the identity, which is the row number.
    std::string inIdentityOrder(const std::string& sql, std::string_view) const override { return sql; }
    std::string returning(const std::string& insert, std::string_view) const override { return insert; }
    std::string parameters(const std::string& sql) const override { return sql; }

    std::string changeNotices(std::string_view, std::string_view) const override { return ""; }
    std::string listenForChanges(std::string_view) const override { return ""; }
    // synchronous FULL syncs the journal and the file before a commit returns, so a confirmed count survives a
    // crash or a power cut. Normal locking lets other programs read the file meanwhile; the busy time-out rides
    // out their short locks instead of failing at once.
    std::string connectionSetup() const override { return "PRAGMA busy_timeout=5000; PRAGMA synchronous=FULL;"; }
    std::string bulkWrites(bool bulk) const override {
        return bulk ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=FULL;";
    }
    std::string journalMode(std::string_view mode) const override { return "PRAGMA journal_mode=" + text(mode); }
    std::string tableIfMissing(std::string_view table, std::span<const ColumnDefinition> columns) const override {
        return "CREATE TABLE IF NOT EXISTS " + text(table) + " (" + columnList(columns, definition) + ")";
    }
    // Stored in the file, so the rows follow also when another program deletes them.
    std::vector<std::string> followDeletes(std::string_view table, std::string_view identity, std::string_view follower,
                                           std::string_view key) const override {
        return {"CREATE TRIGGER IF NOT EXISTS " + text(follower) + "_segue AFTER DELETE ON " + text(table) +
                " BEGIN DELETE FROM " + text(follower) + " WHERE " + text(key) + " = OLD." + text(identity) + "; END"};
    }

private:
    static std::string definition(const ColumnDefinition& column) {
        if (column.constraints.empty()) return text(column.declaredType);
        return text(column.declaredType) + " " + text(column.constraints);
    }
};

// Unquoted names fold to lower case on the server.
class PostgresDialect : public Dialect {
public:
    std::string tableDefinition(std::string_view table, std::span<const ColumnDefinition> columns) const override {
        return "CREATE TABLE IF NOT EXISTS " + text(table) + " (" + columnList(columns, definition) + ")";
    }
    // Only TRUNCATE restarts the sequence inside the transaction; other connections wait for its end to read.
    std::vector<std::string> emptyTable(std::string_view table) const override {
        return {"TRUNCATE " + text(table) + " RESTART IDENTITY"};
    }
    std::string boolean(bool value) const override { return value ? "True" : "False"; }
    std::string like(std::string_view column) const override {
        return "CAST(" + text(column) + " AS TEXT) ILIKE ? ESCAPE ''";
    }
    std::string integerPrefix(std::string_view column) const override {
        return "COALESCE(CAST(substring(" + text(column) + " from '^\\s*([+-]?[0-9]+)') AS NUMERIC), 0)";
    }
    std::string groupedBy(std::string_view column) const override {
        return "GROUP BY " + text(column) + " ORDER BY " + text(column) + " COLLATE \"C\" NULLS FIRST";
    }
    std::string inIdentityOrder(const std::string& sql, std::string_view identity) const override {
        if (QString::fromStdString(sql).contains("ORDER BY", Qt::CaseInsensitive)) return sql;
        return sql + " ORDER BY " + text(identity);
    }
    std::string returning(const std::string& insert, std::string_view identity) const override {
        return insert + " RETURNING " + text(identity);
    }
    std::string parameters(const std::string& sql) const override;

    // Updates only: other connections see inserted rows when they next read them, and a bulk insert sends no
    // notice per row.
    std::string changeNotices(std::string_view table, std::string_view identity) const override {
        const std::string name = channel(table);
        return "CREATE OR REPLACE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN PERFORM " +
               "pg_notify('" + name + "', NEW." + text(identity) + "::text); RETURN NULL; END$$; " +
               "CREATE OR REPLACE TRIGGER " + name + " AFTER UPDATE ON " + text(table) + " FOR EACH ROW " +
               "EXECUTE FUNCTION " + name + "();";
    }
    std::string listenForChanges(std::string_view table) const override { return "LISTEN " + channel(table) + ";"; }
    std::string connectionSetup() const override { return ""; }
    // A server crash may then lose the last commits of the run, never corrupt the table.
    std::string bulkWrites(bool bulk) const override {
        return bulk ? "SET synchronous_commit TO off;" : "SET synchronous_commit TO on;";
    }
    std::string journalMode(std::string_view) const override { return ""; }
    std::string tableIfMissing(std::string_view table, std::span<const ColumnDefinition> columns) const override {
        return tableDefinition(table, columns);
    }
    // A row trigger for deletes and a statement trigger for TRUNCATE, which deletes no row one by one.
    std::vector<std::string> followDeletes(std::string_view table, std::string_view identity, std::string_view follower,
                                           std::string_view key) const override {
        const std::string name = text(follower) + "_segue";
        return {"CREATE OR REPLACE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN " +
                    "IF TG_OP = 'TRUNCATE' THEN DELETE FROM " + text(follower) + "; ELSE DELETE FROM " +
                    text(follower) + " WHERE " + text(key) + " = OLD." + text(identity) + "; END IF; " +
                    "RETURN NULL; END$$",
                "CREATE OR REPLACE TRIGGER " + name + " AFTER DELETE ON " + text(table) +
                    " FOR EACH ROW EXECUTE FUNCTION " + name + "()",
                "CREATE OR REPLACE TRIGGER " + text(follower) + "_esvazia AFTER TRUNCATE ON " + text(table) +
                    " FOR EACH STATEMENT EXECUTE FUNCTION " + name + "()"};
    }

private:
    static std::string definition(const ColumnDefinition& column) { return text(column.serverDefinition); }
    // The notice channel of a table, which is also the name of its trigger and of the trigger's function.
    static std::string channel(std::string_view table) { return text(table) + "_alterados"; }
};

// ? becomes $1, $2, …; quoted texts, quoted names and comments are copied as they are.
std::string PostgresDialect::parameters(const std::string& sql) const {
    std::string out;
    out.reserve(sql.size() + 8);
    int number = 0;
    char quote = 0;
    bool comment = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (comment) {
            comment = c != '\n';
        } else if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            comment = true;
        } else if (c == '?') {
            out += "$" + std::to_string(++number);
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

const Dialect& sqliteDialect() {
    static const SqliteDialect dialect;
    return dialect;
}

const Dialect& postgresDialect() {
    static const PostgresDialect dialect;
    return dialect;
}

} // namespace gondar::store
