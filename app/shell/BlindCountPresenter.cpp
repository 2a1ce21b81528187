/*
 * Switches blind counting on or off when the check box and active_ disagree, and applies the
 * change to the listed columns, fields and controls through show.
 */
#include "app/shell/BlindCountPresenter.h"

namespace gondar::app {
namespace {

constexpr std::string_view kMode = "chCega";

} // namespace

void BlindCountPresenter::toggle() {
    const bool wanted = view_.isChecked(kMode);
    if (wanted == active_) return;
    if (!wanted && view_.ask("Sair da conferência cega? As quantidades e os valores da nota voltarão a aparecer.",
                             Question::YesNo) != Answer::Yes) {
        // The mode is still on, so the box is ticked again; should that call toggle once more,
        // wanted equals active_ and it returns at once.
        view_.setChecked(kMode, true);
        return;
    }
    active_ = wanted;
    show(active_);
    view_.log(std::string(active_ ? "Conferência cega iniciada em " : "Conferência cega encerrada em ") + now_());
}

void BlindCountPresenter::show(bool blind) {
    for (const auto column : kBlindHiddenColumns)
        view_.setColumnHidden("DBGrid1", column, blind);
    for (const auto field : kBlindHiddenFields)
        view_.setVisible(field, !blind);
    for (const auto control : kBlindDisabled)
        view_.setEnabled(control, !blind);
}

} // namespace gondar::app
