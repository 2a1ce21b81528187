#pragma once
// A transaction held for one scope: committed on request, rolled back when the scope is left any other way (an
// exception on its way out), so a whole-table change is stored entirely or not at all.
#include "store/db/Database.h"

namespace gondar::store {

class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
        if (!done_) db_.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        done_ = true;
        db_.commit();
    }

private:
    Database& db_;
    bool done_ = false;
};

} // namespace gondar::store
