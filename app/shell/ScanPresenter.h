#pragma once
// Counting by barcode scanner: "Leitor" turns the search box (Edit1) into the scan field; a refused scan beeps,
// flashes the field and leaves one log line. A case whose size the invoice does not give is asked about once.
#include "app/shell/View.h"
#include "store/conference/ScanCounting.h"

#include <functional>

namespace gondar::app {

// The field scans are typed into.
inline constexpr std::string_view kScanField = "Edit1";

class ScanPresenter : private store::Progress {
public:
    ScanPresenter(app::View& view, store::ScanCounting& scanning) : view_(view), scanning_(scanning) {}

    // "Leitor" ticked or unticked: the field is emptied and the mode follows the box.
    void toggle();
    // Enter typed by hand in the scan field: its text is the code.
    void entered();
    // A code the scanner typed, wherever the focus was.
    void scan(std::string_view code);
    void undo() { scanning_.undo(); }
    bool active() const { return scanning_.active(); }

    // Runs after every scan counted, for the warning on a row of a cancelled invoice.
    std::function<void()> counted;

private:
    store::ScanCounting::Outcome answerCaseSize(std::string_view code);
    void log(std::string_view line) override { view_.log(line); }
    void step(std::string_view) override {}
    bool stopRequested() override { return false; }

    app::View& view_;
    store::ScanCounting& scanning_;
};

} // namespace gondar::app
