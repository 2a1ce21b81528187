#include "store/ProductSchema.h"

#include "store/db/Dialect.h"
#include "store/text/Trimmed.h"

#include <QString>
#include <stdexcept>

namespace gondar::store {

std::string productTableDefinition(const Dialect& dialect) {
    std::string sql = dialect.createTable() + std::string(kProductTable) + " (";
    for (std::size_t i = 0; i < kProductColumns.size(); ++i) {
        const auto& column = kProductColumns[i];
        if (i) sql += ", ";
        sql += std::string(column.name) + " " + dialect.columnDefinition(column);
    }
    return sql + ")";
}

bool isProductColumn(std::string_view name) {
    for (const auto& column : kProductColumns)
        if (column.name == name) return true;
    return false;
}

std::string productColumnNamed(const std::string& name) {
    const QString wanted = QString::fromUtf8(trimmed(name));
    for (const auto& column : kProductColumns)
        if (wanted.compare(QString::fromUtf8(column.name.data(), static_cast<qsizetype>(column.name.size())),
                           Qt::CaseInsensitive) == 0)
            return std::string(column.name);
    throw std::runtime_error("Campo inválido: '" + name + "' não é uma coluna de produtos");
}

} // namespace gondar::store
