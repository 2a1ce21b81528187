#pragma once
// The shared store a workspace may name: BancoDados in its Gondar.ini, a PostgreSQL URI; empty means xml.db.
#include "store/ProductStore.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gondar::store {

// The trimmed value of BancoDados in the file; empty when the file or the key is missing.
std::string sharedStoreSetting(const std::filesystem::path& iniFile);

// The connection string of a setting: empty stays empty; a string libpq cannot read, one that gives a password
// however spelled (it belongs in PGPASSWORD or .pgpass, never in Gondar.ini), or anything but a postgresql:// URI
// throws with the reason in Portuguese, never repeating the setting.
std::string sharedStoreConnection(const std::string& setting);

// The workspace's store, chosen again at every connection attempt: the server its Gondar.ini names, else the
// local file `beforeConnect` gives.
ProductStore::Locate workspaceStore(std::filesystem::path iniFile, ProductStore::BeforeConnect beforeConnect);

// Connects once to the server the workspace names; the message to stop on when it cannot. Nothing for xml.db.
std::optional<std::string> sharedStoreFailure(const std::filesystem::path& iniFile);

} // namespace gondar::store
