#include "store/db/ConnectionOptions.h"

#include "store/db/DatabaseError.h"

#include <libpq-fe.h>

#include <cctype>
#include <memory>
#include <string_view>

namespace gondar::store {
namespace {

// A quoted delimiter of libpq's own text, as the "=" of 'missing "=" after': one character, after one of the words
// libpq puts before its delimiters and never before a piece of the string (in another language nothing is kept).
bool isQuotedDelimiter(std::string_view reason, std::size_t quote) {
    if (quote + 2 >= reason.size() || reason[quote + 2] != '"') return false;
    if (std::string_view("=]:/").find(reason[quote + 1]) == std::string_view::npos) return false;
    const std::string_view before = reason.substr(0, quote);
    for (const std::string_view word : {"missing ", "separator ", "matching ", "(expected ", " or "})
        if (before.ends_with(word)) return true;
    return false;
}

// libpq's reason with what it quotes of the string shown as "…": its messages quote the word or the whole URI
// they could not read. From the first quote that is not one of its delimiters to the last quote everything goes,
// so a quote inside the string cannot let a piece of it through.
std::string withoutQuotedParts(std::string_view reason) {
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back())))
        reason.remove_suffix(1);
    std::string kept;
    for (std::size_t i = 0; i < reason.size(); ++i) {
        if (reason[i] != '"') {
            kept += reason[i];
        } else if (isQuotedDelimiter(reason, i)) {
            kept.append(reason.substr(i, 3));
            i += 2;
        } else {
            kept += "\"…\"";
            const std::size_t last = reason.rfind('"');
            if (last <= i) break;
            i = last;
        }
    }
    return kept;
}

// The database name libpq would read as a connection string of its own.
bool isConnectionString(const std::string& value) {
    return value.find('=') != std::string::npos || value.starts_with("postgresql://") ||
           value.starts_with("postgres://");
}

} // namespace

ConnectionOptions connectionOptions(const std::string& connection) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> parsed(
        PQconninfoParse(connection.c_str(), &error), PQconninfoFree);
    if (!parsed) {
        const std::string reason = error ? withoutQuotedParts(error) : "memória insuficiente";
        PQfreemem(error);
        throw DatabaseError(reason);
    }
    ConnectionOptions options;
    for (const PQconninfoOption* option = parsed.get(); option->keyword; ++option)
        if (option->val) options.emplace(option->keyword, option->val);
    return options;
}

bool givesPassword(const ConnectionOptions& options) {
    if (options.contains("password") || options.contains("sslpassword")) return true;
    const auto database = options.find("dbname");
    if (database == options.end() || !isConnectionString(database->second)) return false;
    try {
        return givesPassword(connectionOptions(database->second));
    } catch (const DatabaseError&) {
        return false; // not a connection string after all: a database name, if an odd one
    }
}

std::string connectionPlace(const ConnectionOptions& options) {
    static constexpr std::pair<const char*, const char*> kShown[] = {
        {"host", "servidor"}, {"hostaddr", "endereço"}, {"port", "porta"}, {"dbname", "banco"}, {"user", "usuário"}};
    std::string place;
    for (const auto& [keyword, label] : kShown) {
        const auto found = options.find(keyword);
        if (found == options.end() || isConnectionString(found->second)) continue;
        if (!place.empty()) place += ", ";
        place.append(label).append(" ").append(found->second);
    }
    return place;
}

} // namespace gondar::store
