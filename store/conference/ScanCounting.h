#pragma once
// Counting by barcode scanner: each scanned GTIN adds one to the count of its row in the listing, saved as a
// confirmed count is, with one undo step per scan back to the start of the mode.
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
    enum class Outcome { Counted, NotFound, Refused, NotSaved };

    ScanCounting(ProductStore& store, ProductListing& listing);
    ~ScanCounting() override;
    ScanCounting(const ScanCounting&) = delete;
    ScanCounting& operator=(const ScanCounting&) = delete;

    void start();
    void stop();
    bool active() const { return active_; }

    // One scanned code: counts it, or changes nothing and says why in one log line (never a box, which the
    // scanner's next Enter would close). The code is looked for in the whole table: a row the listing leaves out is
    // listed again with every row and selected, and a log line says so.
    Outcome scan(std::string_view code, Progress& progress);
    // Takes back the last scan not yet taken back; false when there is none.
    bool undo();

private:
    struct Step {
        Value id, count, conferred;
    };

    struct Listed {
        int row = -1;
        bool stillShort = false;
    };
    struct Stored {
        Value id;
        bool stillShort = false;
    };

    void listingChanged(Change change, int row) override;
    int rowToCount(const std::string& key, const std::string& code, Progress& progress);
    Listed listedRowFor(const std::string& key);
    std::optional<Stored> storedRowFor(const std::string& key);
    int showEveryRow(const Value& id, const std::string& code, Progress& progress);
    std::string itemName(int row) const;
    void buildIndex();
    std::optional<std::string> rowKey(int row) const;
    double number(int row, int column) const;
    double storedNumber(const Value& value) const;
    void addOne(const Value& id);
    void takeOne(const Step& step);
    static Outcome reject(Outcome outcome, std::string_view line, Progress& progress);
    int rowWithId(const Value& id) const;

    ProductStore& store_;
    ProductListing& listing_;
    bool active_ = false;
    std::vector<Step> steps_;
    // Rows of the listing by the match key of their EAN; rebuilt when the rows change under it.
    std::unordered_map<std::string, std::vector<int>> rowsByKey_;
    std::vector<std::optional<std::string>> keyOfRow_;
    bool indexStale_ = true;
};

} // namespace gondar::store
