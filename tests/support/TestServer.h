#pragma once
// The PostgreSQL server of the tests (GONDAR_TEST_PG, a libpq connection string): each user gets a schema of its
// own, dropped afterwards, so tests running side by side never see each other's table.
#include "store/db/EngineFactory.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>

namespace gondar::testing {

inline std::optional<std::string> testServer() {
    const char* connection = std::getenv("GONDAR_TEST_PG");
    if (connection && *connection) return std::string(connection);
#ifdef GONDAR_TEST_PG_BUILT_IN
    return std::string(GONDAR_TEST_PG_BUILT_IN);
#else
    return std::nullopt;
#endif
}

inline constexpr const char* kNoTestServer =
    "GONDAR_TEST_PG não definido: sem servidor PostgreSQL de teste (scripts/test.sh inicia um)";

class TestSchema {
public:
    explicit TestSchema(const std::string& server) : server_(server) {
        static std::atomic<int> counter{0};
        std::random_device random;
        name_ = "t";
        name_.append(std::to_string(::getpid())).append("_").append(std::to_string(++counter));
        name_.append("_").append(std::to_string(random() % 100000));
        store::openEngine(store::DatabaseServer(server_))->executeScript(std::string("CREATE SCHEMA ").append(name_));
    }
    ~TestSchema() {
        try {
            store::openEngine(store::DatabaseServer(server_))
                ->executeScript(std::string("DROP SCHEMA ").append(name_).append(" CASCADE"));
        } catch (...) {
        }
    }
    TestSchema(const TestSchema&) = delete;
    TestSchema& operator=(const TestSchema&) = delete;

    const std::string& name() const { return name_; }
    // The connection string of a station working in this schema (a URI or key=value words).
    std::string connection() const {
        std::string connection = server_;
        if (connection.starts_with("postgres"))
            connection.append(connection.find('?') == std::string::npos ? "?" : "&").append("options=-csearch_path%3D");
        else
            connection.append(" options=-csearch_path=");
        return connection.append(name_);
    }

private:
    std::string server_;
    std::string name_;
};

} // namespace gondar::testing
