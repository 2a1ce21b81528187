#pragma once
// The product listing: one open result of produtos, held whole in memory, with a current row that can be
// edited, appended, saved and cancelled. Moving the current row saves a pending edit; opening again
// discards it. Hooks run after open, after post and after scroll; bound controls observe it.
#include "store/ProductStore.h"
#include "store/listing/FieldKind.h"
#include "store/listing/ListingObserver.h"
#include "store/listing/NumberFormat.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gondar::store {

class ProductListing {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    struct Column {
        std::string name;
        FieldType type;
    };
    struct Hooks {
        std::function<void()> afterOpen;
        std::function<void()> afterPost;
        std::function<void()> afterScroll;
    };

    ProductListing(ProductStore& store, NumberFormat format);

    // Closes (dropping an unsaved edit), runs `sql` with `params`, fetches every row, runs the hooks.
    // On error the listing stays closed and the error propagates.
    void open(const std::string& sql, std::vector<Value> params = {});
    void close();
    void refresh();
    // Reads the rows with these identities again (another station changed them), in place: the current row and
    // the position stay, and a row being edited keeps its pending values.
    void reloadRows(const std::vector<Value>& ids);
    // The same for one row whose place is known: no pass over the others, for a scan on a large table.
    void reloadRow(int row);

    State state() const { return state_; }
    bool isOpen() const { return state_ != State::Inactive; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int currentRow() const { return current_; }
    const std::vector<Column>& columns() const { return columns_; }
    int findColumn(std::string_view name) const;
    const NumberFormat& format() const { return format_; }
    // The statement the listing was opened with (while open).
    const std::string& statement() const { return sql_; }

    // Values and texts of any row; the current row shows its pending values while edited.
    const Value& value(int row, int column) const;
    std::string displayText(int row, int column) const;
    // The text a detail field of the current row holds: what was typed there, or its display text.
    std::string fieldText(std::string_view name) const;
    const Value& currentValue(std::string_view name) const;

    void first();
    void prior();
    void next();
    void last();
    void moveTo(int row);

    void append();
    void insert();
    void edit();
    void setValue(std::string_view name, Value value);
    void setFieldText(std::string_view name, std::string text);
    void post();
    void cancel();
    // What a move of the current row does first, for whoever takes the row away otherwise (a new listing, the
    // window closing): a changed edit is saved (an error propagates, the edit stays), an untouched one dropped.
    void saveOrDropPendingRow();
    void deleteCurrent();

    // Display suspension: while suspended, observers hear nothing; hooks still run.
    void disableControls() { ++suspended_; }
    void enableControls();
    bool controlsDisabled() const { return suspended_ > 0; }

    void addObserver(ListingObserver* observer) { observers_.push_back(observer); }
    void removeObserver(ListingObserver* observer);

    Hooks hooks;

private:
    int requireColumn(std::string_view name) const;
    void requireOpen() const;
    void reloadRow(int row, const Value& id);
    void startNewRow(int at);
    void postInsert(std::vector<std::pair<int, Value>>& values);
    void postEdit(std::vector<std::pair<int, Value>>& values);
    std::vector<std::pair<int, Value>> pendingValues() const;
    void setCurrent(int row);
    void notify(ListingObserver::Change change, int row = -1);
    void run(const std::function<void()>& hook) const;

    ProductStore& store_;
    NumberFormat format_;
    std::string sql_;
    std::vector<Value> params_;
    std::vector<Column> columns_;
    std::vector<std::vector<Value>> rows_;
    int current_ = -1;
    State state_ = State::Inactive;
    std::map<int, Value> pending_;
    std::map<int, std::string> typed_;
    bool modified_ = false;
    int suspended_ = 0;
    std::vector<ListingObserver*> observers_;
};

} // namespace gondar::store
