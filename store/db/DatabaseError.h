#pragma once
#include <stdexcept>

namespace gondar::store {

// An error reported by the SQLite engine, carrying the engine's own message.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace gondar::store
