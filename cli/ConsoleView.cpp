/*
 * Checks every control access with requireControl before touching the in-memory map, answers
 * questions from the prepared table, and sends messages and log lines to one stream and errors to
 * the other.
 */
#include "cli/ConsoleView.h"

#include <ostream>

namespace gondar::cli {

ConsoleView::Control ConsoleView::get(std::string_view control, Use use) const {
    store::requireControl(control, use);
    // A lookup that inserts nothing: a control never set reads as empty, unchecked and with
    // selection -1, whereas at() creates its entry.
    const auto it = controls_.find(std::string(control));
    return it == controls_.end() ? Control{} : it->second;
}

ConsoleView::Control& ConsoleView::at(std::string_view control, Use use) {
    store::requireControl(control, use);
    return controls_[std::string(control)];
}

void ConsoleView::information(std::string_view message) {
    out_ << message << '\n';
}

store::Answer ConsoleView::ask(std::string_view message, store::Question) {
    const auto it = answers_.find(message);
    return it == answers_.end() ? store::Answer::No : it->second;
}

void ConsoleView::showError(std::string_view message) {
    err_ << message << '\n';
}

void ConsoleView::log(std::string_view line) {
    out_ << line << '\n';
}

} // namespace gondar::cli
