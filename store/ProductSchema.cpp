#include "store/ProductSchema.h"

namespace gondar::store {

std::string productTableDefinition() {
    std::string sql = "CREATE TABLE " + std::string(kProductTable) + " (";
    for (std::size_t i = 0; i < kProductColumns.size(); ++i) {
        const auto& column = kProductColumns[i];
        if (i) sql += ", ";
        sql += std::string(column.name) + " " + std::string(column.declaredType);
        if (!column.constraints.empty()) sql += " " + std::string(column.constraints);
    }
    return sql + ")";
}

bool isProductColumn(std::string_view name) {
    for (const auto& column : kProductColumns)
        if (column.name == name) return true;
    return false;
}

} // namespace gondar::store
