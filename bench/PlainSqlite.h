#pragma once
// The reference side of the store benchmarks: the same work done with plain SQLite calls.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace gondar::bench {

// Runs `sql` with every parameter bound to `text` and reads every column of every row into memory, as any
// full fetch must.
inline std::vector<std::vector<std::string>> plainFetchAll(sqlite3* db, const std::string& sql,
                                                           const std::string& text = {}) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    for (int p = 1; p <= sqlite3_bind_parameter_count(statement); ++p)
        sqlite3_bind_text(statement, p, text.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.emplace_back(value ? value : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return rows;
}

} // namespace gondar::bench
