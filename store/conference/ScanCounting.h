#pragma once
// Counting by barcode scanner: each scan adds to the count of its row in the listing, saved as a confirmed count is,
// with one undo step per scan back to the start of the mode. A scan is the unit's GTIN (cEAN: one commercial unit),
// the tax unit's (cEANTrib: qCom / qTrib of one), a case's DUN-14 wrapping either (its size asked once per row), or
// a GS1 logistic label, whose count adds at once and whose lot and expiry are checked against the invoice's.
#include "store/conference/Gs1Label.h"
#include "store/conference/ScanAmount.h"
#include "store/import/ItemUnits.h"
#include "store/listing/ListingObserver.h"
#include "store/listing/ProductListing.h"
#include "store/progress/Progress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gondar::store {

// A count beyond this many times the invoiced quantity is a scanner stuck on one item, not a count.
inline constexpr double kMaxCountPerInvoiced = 100;

class ScanCounting : private ListingObserver {
public:
    enum class Outcome { Counted, NotFound, Refused, NotSaved, CaseSizeNeeded };

    // A case whose size the invoice does not give: the receiver says how many units it holds.
    struct CaseQuestion {
        Value id;
        std::string item; // code and description
        std::string unit; // the unit the case holds (uCom or uTrib)
        std::string code; // the case's GTIN as scanned
    };

    ScanCounting(ProductStore& store, ProductListing& listing);
    ~ScanCounting() override;
    ScanCounting(const ScanCounting&) = delete;
    ScanCounting& operator=(const ScanCounting&) = delete;

    void start();
    void stop();
    bool active() const { return active_; }
    // In a blind count the log never tells the invoiced quantity.
    void setBlind(bool blind) { blind_ = blind; }

    // One scanned code: counts it, or changes nothing and says why in one log line (never a box, which the
    // scanner's next Enter would close). The code is looked for in the whole table: a row the listing leaves out is
    // listed again with every row and selected, and a log line says so. CaseSizeNeeded: see caseQuestion().
    Outcome scan(std::string_view code, Progress& progress);
    // Takes back the last scan not yet taken back, a label's whole count and its lot mismatch with it; false when
    // there is none.
    bool undo();

    // The case of the last scan that gave CaseSizeNeeded.
    const std::optional<CaseQuestion>& caseQuestion() const { return caseQuestion_; }
    // The receiver's answer: kept for the row, for every station and every later scan.
    void rememberUnitsPerCase(const Value& id, double units) { units_.rememberUnitsPerCase(id, units); }

private:
    struct Step {
        Value id, count;
        ScanAmount amount;
        std::optional<std::int64_t> mismatch;
    };
    struct Listed {
        int row = -1;
        bool stillShort = false;
    };
    struct Stored {
        Value id;
        bool stillShort = false;
    };
    // What was read: a plain code is a label of one.
    struct Reading {
        std::string gtin;
        std::int64_t count = 1;
        std::optional<Gs1Label> label;
    };
    // The row a code counts into, and what one of the scanned units is worth there.
    struct Match {
        int row = -1;
        ScanAmount amount;
        std::string unit; // of the unit scanned (uCom, or uTrib for the tax unit)
        std::string what; // how the log names one scanned unit: the unit, or "caixa de 12 UN"
        bool tax = false;
    };
    enum class Found { Row, None, CaseSize };
    enum class Moved { Yes, OverLimit };

    void listingChanged(Change change, int row) override;
    std::optional<Reading> read(const std::string& code, Progress& progress);
    Found findRow(const std::string& gtin, const std::string& code, Match& match, Progress& progress);
    bool findUnitRow(const std::string& key, const std::string& code, Match& match, Progress& progress);
    int rowToCount(const std::string& key, const std::string& code, Progress& progress);
    int rowAmong(const std::vector<Value>& ids, const std::string& code, Progress& progress);
    Listed listedRowFor(const std::string& key);
    std::optional<Stored> storedRowFor(const std::string& key);
    int showEveryRow(const Value& id, const std::string& code, Progress& progress);
    Outcome count(const Reading& reading, const Match& match, const std::string& code, Progress& progress);
    std::string itemName(int row) const;
    std::string unitOf(int row) const;
    void buildIndex();
    std::optional<std::string> rowKey(int row) const;
    double number(int row, int column) const;
    double storedNumber(const Value& value) const;
    Moved moveCount(Step& step, bool add, const std::optional<LotMismatch>& mismatch, double& refusedAt);
    static Outcome reject(Outcome outcome, std::string_view line, Progress& progress);
    int rowWithId(const Value& id) const;

    ProductStore& store_;
    ProductListing& listing_;
    ItemUnits units_;
    bool active_ = false;
    bool blind_ = false;
    std::vector<Step> steps_;
    std::optional<CaseQuestion> caseQuestion_;
    // Rows of the listing by the match key of their EAN; rebuilt when the rows change under it.
    std::unordered_map<std::string, std::vector<int>> rowsByKey_;
    std::vector<std::optional<std::string>> keyOfRow_;
    bool indexStale_ = true;
};

} // namespace gondar::store
