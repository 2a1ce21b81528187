#include "app/shell/ScanPresenter.h"

namespace gondar::app {

void ScanPresenter::toggle() {
    view_.setText(kScanField, "");
    if (view_.isChecked("chLeitor"))
        scanning_.start();
    else
        scanning_.stop();
}

// The field is cleared before the scan so that the next one starts on an empty field whatever this one gives.
void ScanPresenter::entered() {
    if (!scanning_.active()) return;
    const std::string code = view_.text(kScanField);
    view_.setText(kScanField, "");
    if (code.find_first_not_of(" \t") == std::string::npos) return; // Enter alone (a stuck scanner's, say): no code
    scan(code);
}

// A refusal is a beep and the field flashing, never a box, which the scanner's next Enter would close unread.
void ScanPresenter::scan(std::string_view code) {
    if (scanning_.scan(code, *this) != store::ScanCounting::Outcome::Counted)
        view_.rejectInput(kScanField);
    else if (counted)
        counted();
}

} // namespace gondar::app
