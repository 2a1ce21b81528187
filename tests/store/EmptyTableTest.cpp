// Emptying the table ("Apagar" with no column, or an import that does not keep the rows) is one change on either
// engine: a failure at any step of it keeps every row and the numbering as they were.
#include "StoreFixture.h"
#include "store/ProductTable.h"
#include "store/db/EngineFactory.h"
#include "store/db/Transaction.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

// The real engine, with the n-th call made to it (begin, commit, script, prepare or step) failing: before it runs,
// or, for a statement, after it ran and its answer was lost. A BEGIN or COMMIT fails only before running, as the
// engines' own do; everything else, the rollback above all, is the real engine's.
class FailingEngine : public store::Engine {
public:
    enum class Moment { Before, After };

    FailingEngine(std::unique_ptr<store::Engine> real, int failAt, Moment moment)
        : real_(std::move(real)), failAt_(failAt), moment_(moment) {}

    std::unique_ptr<store::EngineStatement> prepare(const std::string& sql) override {
        const bool lost = enter(true);
        auto statement = std::make_unique<Statement>(*this, real_->prepare(sql));
        answer(lost);
        return statement;
    }
    void executeScript(const std::string& sql) override {
        const bool lost = enter(true);
        real_->executeScript(sql);
        answer(lost);
    }
    void setUp(const std::string& sql) override { real_->setUp(sql); }
    std::int64_t lastInsertRowId() override { return real_->lastInsertRowId(); }
    void begin() override {
        enter(false);
        real_->begin();
    }
    void commit() override {
        enter(false);
        real_->commit();
    }
    void rollback() noexcept override { real_->rollback(); }
    const store::Dialect& dialect() const override { return real_->dialect(); }

private:
    class Statement : public store::EngineStatement {
    public:
        Statement(FailingEngine& engine, std::unique_ptr<store::EngineStatement> real)
            : engine_(engine), real_(std::move(real)) {}
        void bind(int index, const store::Value& value) override { real_->bind(index, value); }
        bool step() override {
            const bool lost = engine_.enter(true);
            const bool row = real_->step();
            answer(lost);
            return row;
        }
        void reset() override { real_->reset(); }
        int columnCount() const override { return real_->columnCount(); }
        std::string columnName(int column) const override { return real_->columnName(column); }
        std::string declaredType(int column) const override { return real_->declaredType(column); }
        store::Value column(int column) const override { return real_->column(column); }

    private:
        FailingEngine& engine_;
        std::unique_ptr<store::EngineStatement> real_;
    };

    // Counts a call and fails it now when it is to fail before running; true when its answer is to be lost.
    bool enter(bool statement) {
        const bool fails = ++calls_ == failAt_;
        if (fails && (moment_ == Moment::Before || !statement)) throw store::DatabaseError("falha simulada");
        return fails;
    }
    static void answer(bool lost) {
        if (lost) throw store::DatabaseError("falha simulada depois de executar");
    }

    std::unique_ptr<store::Engine> real_;
    int failAt_;
    Moment moment_;
    int calls_ = 0;
};

class EmptyTable : public StoreFixture {
protected:
    using Table = std::vector<std::vector<store::Value>>;

    Table table() { return store.select("SELECT ID, pCOD, pQTD FROM produtos ORDER BY ID"); }

    // Rows 1 and 2, with 3 handed out and deleted again: the numbering goes on at 4.
    void seed() {
        store.emptyTable();
        insertRows({{"A", "ARROZ", 1, "10", 2}, {"B", "FEIJAO", 2, "10", 3}, {"C", "SAL", 3, "10", 4}});
        store.execute("DELETE FROM produtos WHERE pCOD = 'C'");
    }

    // The identity the next row gets; the probe row goes again.
    std::int64_t nextId() {
        insertRows({{"SONDA", "", 1, "", 0}});
        const auto id = store.select("SELECT MAX(ID) FROM produtos").at(0).at(0).integer();
        store.execute("DELETE FROM produtos WHERE ID = ?", {id});
        return id;
    }

    // A connection of its own to the store's table, whose engine fails as told.
    std::unique_ptr<store::Database> failingConnection(int failAt, FailingEngine::Moment moment) {
        const store::DatabaseLocation location =
            onServer() ? store::DatabaseLocation(store::DatabaseServer(schema->connection()))
                       : store::DatabaseFile(workspace.database());
        return std::make_unique<store::Database>(
            std::make_unique<FailingEngine>(store::openEngine(location), failAt, moment));
    }
};

} // namespace

TEST_P(EmptyTable, AFailureAtAnyStepKeepsEveryRowAndTheNumbering) {
    for (const auto moment : {FailingEngine::Moment::Before, FailingEngine::Moment::After}) {
        seed();
        const Table before = table();
        ASSERT_EQ(before.size(), 2u);
        std::int64_t next = nextId();
        ASSERT_EQ(next, 4);
        int failAt = 1;
        for (;; ++failAt) {
            SCOPED_TRACE("falha na chamada " + std::to_string(failAt) +
                         (moment == FailingEngine::Moment::Before ? " (antes)" : " (depois)"));
            const auto db = failingConnection(failAt, moment);
            try {
                store::emptyProductTable(*db);
            } catch (const store::DatabaseError& error) {
                EXPECT_NE(std::string(error.what()).find("falha simulada"), std::string::npos) << error.what();
                EXPECT_FALSE(db->inTransaction());
                EXPECT_EQ(table(), before);
                EXPECT_EQ(nextId(), ++next);
                continue;
            }
            break; // no call left to fail: the emptying went through
        }
        // Begin, the statements (prepared and run) and the commit: every step was made to fail once.
        EXPECT_GE(failAt, 5);
        EXPECT_EQ(table(), Table{});
        EXPECT_EQ(nextId(), 1);
    }
}

// Inside a transaction already open the emptying joins it: undone with the rest when that one is.
TEST_P(EmptyTable, InsideAnOpenTransactionItIsUndoneWithIt) {
    insertRows({{"A", "ARROZ", 1, "10", 2}, {"B", "FEIJAO", 2, "10", 3}});
    const Table before = table();
    EXPECT_THROW(
        {
            store::Transaction transaction(store.connection());
            store::emptyProductTable(store.connection());
            insertRows({{"N", "NOVO", 1, "11", 1}});
            throw std::runtime_error("desistiu");
        },
        std::runtime_error);
    EXPECT_EQ(table(), before);
    EXPECT_EQ(nextId(), 3);
}

GONDAR_ON_BOTH_ENGINES(EmptyTable);
