#pragma once
#include <stdexcept>

namespace gondar::store {

// An error of the database: the engine's own message (SQLite's, the PostgreSQL server's or libpq's), or one of
// ours in Portuguese where the layer over the engines refuses something (a second transaction, a lost connection).
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace gondar::store
