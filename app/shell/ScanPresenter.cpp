#include "app/shell/ScanPresenter.h"

#include "store/text/Trimmed.h"

#include <charconv>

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
    auto outcome = scanning_.scan(code, *this);
    if (outcome == store::ScanCounting::Outcome::CaseSizeNeeded) outcome = answerCaseSize(code);
    if (outcome != store::ScanCounting::Outcome::Counted)
        view_.rejectInput(kScanField);
    else if (counted)
        counted();
}

// Asked in a box, which the scanner's bursts never reach: the receiver types the number by hand.
store::ScanCounting::Outcome ScanPresenter::answerCaseSize(std::string_view code) {
    const auto question = *scanning_.caseQuestion();
    const std::string typed =
        view_.input("Leitor", "Quantas " + question.unit + " vêm em cada caixa de código " + question.code + " (" +
                                  question.item + ")?",
                    "");
    int units = 0;
    const std::string digits(store::trimmed(typed));
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), units);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || units < 1 ||
        units > 1000000) {
        view_.log("Caixa " + question.code + " não contada: informe quantas " + question.unit + " ela tem");
        return store::ScanCounting::Outcome::NotFound;
    }
    scanning_.rememberUnitsPerCase(question.id, units);
    view_.log("Caixa " + question.code + " de " + question.item + ": " + std::to_string(units) + " " + question.unit +
              " por caixa");
    return scanning_.scan(code, *this);
}

} // namespace gondar::app
