/*
 * Answers questions about column names and types from the single list kProductColumns. Lookups
 * that ignore case share one search, which returns a pointer into that constant array or null. On
 * null, productColumnNamed throws, while the functions for reported names and types hand back what
 * was reported.
 */
#include "store/ProductSchema.h"

#include "store/db/Dialect.h"
#include "store/text/Trimmed.h"

#include <QString>
#include <stdexcept>

namespace gondar::store {
namespace {

const ProductColumn* columnIgnoringCase(std::string_view name) {
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const auto& column : kProductColumns)
        if (wanted.compare(QString::fromUtf8(column.name.data(), static_cast<qsizetype>(column.name.size())),
                           Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

} // namespace

std::string productTableDefinition(const Dialect& dialect) {
    return dialect.tableDefinition(kProductTable, kProductColumns);
}

bool isProductColumn(std::string_view name) {
    for (const auto& column : kProductColumns)
        if (column.name == name) return true;
    return false;
}

// " PCOD " gives "pCOD": the result is copied from the list, never from the typed text.
std::string productColumnNamed(const std::string& name) {
    if (const ProductColumn* column = columnIgnoringCase(trimmed(name))) return std::string(column->name);
    throw std::runtime_error("Campo inválido: '" + name + "' não é uma coluna de produtos");
}

std::string productColumnName(std::string_view reported) {
    const ProductColumn* column = columnIgnoringCase(reported);
    return std::string(column ? column->name : reported);
}

std::string productDeclaredType(std::string_view name, std::string_view reportedType) {
    // An empty reported type stays empty, even when the name matches a column of the table.
    if (reportedType.empty()) return "";
    const ProductColumn* column = columnIgnoringCase(name);
    return std::string(column ? column->declaredType : reportedType);
}

} // namespace gondar::store
