#pragma once
// One column of a table as each engine declares it, for the dialect to spell the table's CREATE TABLE.
#include <string_view>

namespace gondar::store {

struct ColumnDefinition {
    std::string_view name;
    // In the embedded file: the declared type (what the engine reports back, and what fixes the column's affinity)
    // and the rest of the definition.
    std::string_view declaredType;
    std::string_view constraints;
    // On a server: type and constraints.
    std::string_view serverDefinition;
};

} // namespace gondar::store
