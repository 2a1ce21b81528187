/*
 * Builds the warning for an address whose scheme is http in any letter case; https, another scheme
 * or none gives no warning, and the request itself is not stopped here.
 */
#include "web/http/ClearTextWarning.h"

#include <QUrl>

namespace gondar::web {

std::optional<std::string> clearTextWarning(std::string_view url, std::string_view setting) {
    const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())));
    if (parsed.scheme().compare("http", Qt::CaseInsensitive) != 0) return std::nullopt;
    return "Aviso: " + std::string(setting) +
           " usa http:// sem criptografia; os dados pessoais da consulta trafegam sem proteção. Use um endereço "
           "https://.";
}

} // namespace gondar::web
