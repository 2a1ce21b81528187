#pragma once
// What the conference needs of an item beyond its row of produtos, kept in side tables of their own so that
// produtos stays as it is: the tax unit (cEANTrib, uTrib, qTrib), the case size a receiver gave for a DUN-14, the
// invoice's lots (rastro: nLote, dVal), and the labels whose lot or expiry did not match them. The tables are made
// on first use, on either engine, and follow produtos: whatever deletes a row (one by one, by field, all at once,
// a restore that empties the table, another program) deletes what is kept for it.
#include "nfe/model/Prod.h"
#include "store/ProductStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gondar::store {

struct TaxUnit {
    std::string ean;                    // cEANTrib as the invoice gives it
    std::string unit;                   // uTrib
    std::int64_t quantity = 0;          // qTrib in ten-thousandths
    std::optional<double> unitsPerCase; // units of a case, once a receiver gave them
};

struct ItemLot {
    std::string lot;    // nLote
    std::string expiry; // dVal as YYYY-MM-DD; empty when the invoice gives none
    bool operator==(const ItemLot&) const = default;
};

// A label whose lot is not on the invoice, or whose expiry differs from the invoice's for that lot.
struct LotMismatch {
    std::string lot, expiry; // as read on the label (expiry YYYY-MM-DD, or empty)
    std::string reason;      // the log line's explanation
};

class ItemUnits {
public:
    explicit ItemUnits(ProductStore& store) : store_(store) {}

    // Keeps the tax unit and the lots of the item just stored as row `id`: held until flush(), which stores all of
    // them in one commit, so an import of many items pays one more commit per file rather than per item.
    void keep(const Value& id, const nfe::TProd& prod);
    void flush();
    // Forgets what was kept since the last flush, when the rows it was kept for were undone.
    void discard() { kept_.clear(); }

    std::optional<TaxUnit> taxUnitOf(const Value& id);
    // The rows whose cEANTrib is `ean` by its match key (leading zeros dropped), in the order of their identity.
    std::vector<Value> rowsWithTaxEan(const std::string& key);
    std::vector<ItemLot> lotsOf(const Value& id);
    void rememberUnitsPerCase(const Value& id, double units);

    // A mismatch of row `id`; returns its own identity, for taking it back with the label's count.
    std::int64_t recordMismatch(const Value& id, const LotMismatch& mismatch);
    void forgetMismatch(std::int64_t mismatch);

    // Makes the tables and their links to produtos when missing; the other calls do it first.
    void ensureTables();

private:
    struct Kept {
        Value id;
        std::string ean, unit;
        std::int64_t quantity = 0;
        std::vector<ItemLot> lots;
    };

    ProductStore& store_;
    bool ready_ = false;
    std::vector<Kept> kept_;
};

// The side tables, for the divergence report and the tests.
inline constexpr std::string_view kItemUnitsTable = "produtos_unidades";
inline constexpr std::string_view kItemLotsTable = "produtos_lotes";
inline constexpr std::string_view kLotMismatchTable = "produtos_lotes_divergentes";

} // namespace gondar::store
