// A transaction of the store's connection keeps all it ran or nothing, on either engine; a second one started
// inside it (an operation run from within another) is refused instead of ending the first.
#include "store/db/Transaction.h"
#include "StoreFixture.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

class Transaction : public StoreFixture {
protected:
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const auto& row : store.select("SELECT pCOD FROM produtos ORDER BY ID"))
            out.push_back(row.at(0).text());
        return out;
    }
    void insert(const std::string& code) { insertRows({{code, "ITEM", 1, "1", 1}}); }
    using Codes = std::vector<std::string>;
};

} // namespace

TEST_P(Transaction, KeepsWhatItCommittedAndNothingOfWhatItLeftOnAnError) {
    {
        store::Transaction transaction(store.connection());
        insert("A");
        insert("B");
        transaction.commit();
    }
    EXPECT_THROW(
        {
            store::Transaction transaction(store.connection());
            insert("C");
            store.execute("UPDATE produtos SET pCOD = 'X'");
            throw std::runtime_error("falhou");
        },
        std::runtime_error);
    EXPECT_EQ(codes(), (Codes{"A", "B"}));
    EXPECT_FALSE(store.connection().inTransaction());
}

TEST_P(Transaction, ASecondOneInsideIsRefusedAndTheFirstGoesOn) {
    {
        store::Transaction outer(store.connection());
        insert("A");
        EXPECT_THROW(store::Transaction inner(store.connection()), store::DatabaseError);
        insert("B");
        EXPECT_EQ(codes(), (Codes{"A", "B"}));
    }
    EXPECT_EQ(codes(), Codes{}); // both went with the first one's rollback
    {
        store::Transaction again(store.connection());
        insert("C");
        again.commit();
    }
    EXPECT_EQ(codes(), Codes{"C"});
}

// The server ends a transaction at its first failed statement and answers the COMMIT with a rollback.
TEST_P(Transaction, ACommitTheServerTurnsIntoARollbackIsAnError) {
    if (!onServer()) GTEST_SKIP() << "a failed statement ends the transaction on a server only";
    store::Transaction transaction(store.connection());
    insert("A");
    EXPECT_THROW(store.execute("UPDATE produtos SET pQTD = 'nada'"), store::DatabaseError);
    EXPECT_THROW(transaction.commit(), store::DatabaseError);
    EXPECT_EQ(codes(), Codes{});
}

// A connection lost inside a transaction is not made again inside it: the rows after it would be stored alone.
TEST_P(Transaction, ALostConnectionEndsItInsteadOfGoingOnOutsideIt) {
    if (!onServer()) GTEST_SKIP() << "an embedded file has no connection to lose";
    const auto pid = store.select("SELECT pg_backend_pid()").at(0).at(0);
    EXPECT_THROW(
        {
            store::Transaction transaction(store.connection());
            insert("A");
            // Waits until the server process is gone; the window's poll for other stations' changes then finds
            // the connection closed, as it does between two rows of a restore.
            store::openEngine(store::DatabaseServer(*testServer()))
                ->executeScript("SELECT pg_terminate_backend(" + std::to_string(pid.integer()) + ", 10000)");
            for (int poll = 0; poll < 3; ++poll) // the error the server left, then the end of the connection
                store.changedRows();
            insert("B");
            transaction.commit();
        },
        store::DatabaseError);
    EXPECT_EQ(codes(), Codes{}); // the next use connects again
    insert("C");
    EXPECT_EQ(codes(), Codes{"C"});
}

GONDAR_ON_BOTH_ENGINES(Transaction);
