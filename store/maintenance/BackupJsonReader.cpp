#include "store/maintenance/BackupJson.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gondar::store {
namespace {

Value valueOf(const nlohmann::json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::string:
        return Value(json.get<std::string>());
    case nlohmann::json::value_t::boolean:
        return Value(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return Value(json.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        return Value(static_cast<double>(json.get<std::uint64_t>()));
    case nlohmann::json::value_t::number_float:
        return Value(json.get<double>());
    default:
        return Value();
    }
}

const nlohmann::json& required(const nlohmann::json& parent, const char* name, bool array) {
    const auto it = parent.find(name);
    if (it == parent.end() || (array ? !it->is_array() : !it->is_object()))
        throw std::runtime_error(std::string("Arquivo de backup inválido: falta \"") + name + "\"");
    return *it;
}

// The values a row holds now: its changed version when it has one, else the one read.
const nlohmann::json& currentValues(const nlohmann::json& row) {
    if (!row.is_object()) throw std::runtime_error("Arquivo de backup inválido: linha que não é um objeto");
    for (const char* name : {"Current", "Original"})
        if (const auto it = row.find(name); it != row.end() && it->is_object()) return *it;
    static const nlohmann::json kEmpty = nlohmann::json::object();
    return kEmpty;
}

} // namespace

std::vector<BackupRow> parseBackupJson(const std::string& text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw std::runtime_error("Arquivo de backup inválido: não é um documento JSON");
    const auto& tables = required(required(required(document, "FDBS", false), "Manager", false), "TableList", true);
    if (tables.empty() || !tables.front().is_object())
        throw std::runtime_error("Arquivo de backup inválido: nenhuma tabela");
    std::vector<BackupRow> rows;
    for (const auto& row : required(tables.front(), "RowList", true)) {
        const auto& values = currentValues(row);
        BackupRow copied;
        for (const auto column : kRestoredColumns)
            if (const auto it = values.find(std::string(column)); it != values.end())
                copied.emplace_back(std::string(column), valueOf(*it));
        rows.push_back(std::move(copied));
    }
    return rows;
}

std::vector<BackupRow> readBackupFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Não foi possível abrir o backup " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Não foi possível ler o backup " + file.string());
    return parseBackupJson(text.str());
}

} // namespace gondar::store
