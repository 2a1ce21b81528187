#pragma once
// The one table of Gondar: its fifteen columns, in table order, with their declared types.
#include <array>
#include <string>
#include <string_view>

namespace gondar::store {

class Dialect;

struct ProductColumn {
    std::string_view name;
    std::string_view declaredType; // what the engine reports, and what fixes the column's affinity
    std::string_view constraints;  // the rest of the column definition
};

inline constexpr std::array<ProductColumn, 15> kProductColumns = {{
    {"pCOD", "VARCHAR(10)", ""},
    {"pDescricao", "VARCHAR(60)", ""},
    {"pEAN", "VARCHAR(20)", ""},
    {"pQTD", "FLOAT(15)", ""},
    {"pUND", "VARCHAR(5)", ""},
    {"pNF", "VARCHAR(15)", ""},
    {"pVunitario", "CURRENCY", ""},
    {"pVtotal", "CURRENCY", ""},
    {"pQTDConf", "FLOAT(15)", ""},
    {"pConferido", "BOOLEAN", "DEFAULT False"},
    {"ID", "INTEGER", "PRIMARY KEY AUTOINCREMENT UNIQUE"},
    {"pMapa", "VARCHAR(15)", ""},
    {"pCFOP", "VARCHAR(15)", ""},
    {"pNCM", "VARCHAR(20)", ""},
    {"nInfCpl", "VARCHAR", ""},
}};

inline constexpr std::string_view kProductTable = "produtos";

// The CREATE TABLE statement of the table in the engine that speaks `dialect`.
std::string productTableDefinition(const Dialect& dialect);

// True when `name` is exactly one of the fifteen column names (the only names user input may put into SQL).
bool isProductColumn(std::string_view name);

// The column's own name when `name` (blanks trimmed, case ignored) is one of the fifteen; the only way a
// typed text ever becomes part of a statement. Throws for any other name.
std::string productColumnNamed(const std::string& name);

} // namespace gondar::store
