/*
 * Decides from the BancoDados value of a workspace's ini file whether its products live on a
 * server or in the local file. The value is read, checked and then either turned into a location
 * or tried out once. Only an empty value leads to the local file; one that fails the checks throws
 * instead of falling back.
 */
#include "store/workspace/SharedStore.h"

#include "store/db/ConnectionOptions.h"
#include "store/db/DatabaseError.h"
#include "store/workspace/Settings.h"

#include <stdexcept>

namespace gondar::store {
namespace {

constexpr const char* kExpectedForm = "postgresql://usuario@servidor/banco";

} // namespace

std::string sharedStoreSetting(const std::filesystem::path& iniFile) {
    return Settings::read(iniFile).value("BancoDados");
}

std::string sharedStoreConnection(const std::string& setting) {
    if (setting.empty()) return "";
    // libpq decides what the setting says, so that no spelling of a password (escaped, quoted, inside the user
    // part of a URI) slips past; no message repeats the setting itself.
    ConnectionOptions options;
    try {
        options = connectionOptions(setting);
    } catch (const DatabaseError& unreadable) {
        throw std::runtime_error("BancoDados no Gondar.ini não é uma conexão do PostgreSQL (" +
                                 std::string(unreadable.what()) + "); use a forma " + kExpectedForm);
    }
    // Checked before the form, so a key=value string with a password is refused for the password
    // first.
    if (givesPassword(options))
        throw std::runtime_error(
            "BancoDados no Gondar.ini não pode conter a senha: use a variável PGPASSWORD ou o arquivo .pgpass");
    // libpq also reads strings such as "host=x dbname=y"; they parse above and are refused here.
    if (!setting.starts_with("postgresql://") && !setting.starts_with("postgres://"))
        throw std::runtime_error("BancoDados no Gondar.ini deve ter a forma " + std::string(kExpectedForm) +
                                 " (lido: " + connectionPlace(options) + ")");
    return setting;
}

ProductStore::Locate workspaceStore(std::filesystem::path iniFile, ProductStore::BeforeConnect beforeConnect) {
    // The ini file is read inside the lambda, so an edited setting counts from the next call,
    // while the local locator is built once and kept.
    return [iniFile = std::move(iniFile), local = ProductStore::localFile(std::move(beforeConnect))] {
        const std::string connection = sharedStoreConnection(sharedStoreSetting(iniFile));
        if (connection.empty()) return local();
        return DatabaseLocation(DatabaseServer(connection));
    };
}

std::optional<std::string> sharedStoreFailure(const std::filesystem::path& iniFile) {
    try {
        const std::string connection = sharedStoreConnection(sharedStoreSetting(iniFile));
        if (connection.empty()) return std::nullopt;
        // The store is a temporary that ends with this statement; only whether connection() throws
        // matters.
        ProductStore(ProductStore::Server(connection)).connection();
        return std::nullopt;
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
}

} // namespace gondar::store
