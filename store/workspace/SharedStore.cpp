#include "store/workspace/SharedStore.h"

#include <QSettings>
#include <QStringList>
#include <stdexcept>

namespace gondar::store {
namespace {

constexpr const char* kExpectedForm = "postgresql://usuario@servidor/banco";

bool hasPassword(const std::string& uri, std::size_t authorityStart) {
    const std::size_t authorityEnd = uri.find_first_of("/?", authorityStart);
    const std::string authority = uri.substr(authorityStart, authorityEnd - authorityStart);
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos && authority.substr(0, at).find(':') != std::string::npos) return true;
    const std::size_t query = uri.find('?');
    return query != std::string::npos &&
           (uri.find("?password=", query) != std::string::npos || uri.find("&password=", query) != std::string::npos);
}

} // namespace

std::string sharedStoreSetting(const std::filesystem::path& iniFile) {
    std::error_code ignored;
    if (!std::filesystem::exists(iniFile, ignored)) return "";
    const QSettings ini(QString::fromStdString(iniFile.string()), QSettings::IniFormat);
    const QVariant value = ini.value("BancoDados");
    // An unquoted value with commas reads as a list; its commas belong to it.
    const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(',') : value.toString();
    return text.trimmed().toStdString();
}

std::string sharedStoreConnection(const std::string& setting) {
    if (setting.empty()) return "";
    std::size_t start = 0;
    for (const char* scheme : {"postgresql://", "postgres://"})
        if (setting.starts_with(scheme)) start = std::string(scheme).size();
    if (start == 0)
        throw std::runtime_error("BancoDados no Gondar.ini deve ter a forma " + std::string(kExpectedForm) + ": '" +
                                 setting + "'");
    if (hasPassword(setting, start))
        throw std::runtime_error(
            "BancoDados no Gondar.ini não pode conter a senha: use a variável PGPASSWORD ou o arquivo .pgpass");
    return setting;
}

ProductStore::OpenEngine workspaceStore(std::filesystem::path iniFile, ProductStore::BeforeConnect beforeConnect) {
    return [iniFile = std::move(iniFile), local = ProductStore::localFile(std::move(beforeConnect))] {
        const std::string connection = sharedStoreConnection(sharedStoreSetting(iniFile));
        return connection.empty() ? local() : ProductStore::onServer(connection)();
    };
}

std::optional<std::string> sharedStoreFailure(const std::filesystem::path& iniFile) {
    try {
        const std::string connection = sharedStoreConnection(sharedStoreSetting(iniFile));
        if (connection.empty()) return std::nullopt;
        ProductStore::onServer(connection)();
        return std::nullopt;
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
}

} // namespace gondar::store
