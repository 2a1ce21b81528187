#include "app/shell/ImportPresenter.h"

#include "app/shell/CancelledInvoices.h"
#include "store/platform/WorkingSet.h"

namespace gondar::app {
namespace {

constexpr std::string_view kButton = "btnProcessarXMLs";
constexpr std::string_view kComplementary = "chInfCpl"; // "Inf Comp"
constexpr std::string_view kEveryItem = "chTdsInf";     // "Todas Inf"

} // namespace

void ImportPresenter::run() {
    app::workingSetTrim(view_);
    store::ImportOptions options;
    if (!askQuestions(options)) return;
    view_.processMessages();
    view_.clearLog();
    store::ImportSummary summary;
    try {
        summary = import_.run(options, *this);
    } catch (...) {
        app::workingSetTrim(view_); // the error box follows, the window repainted
        throw;
    }
    if (summary.filesRead > 0) showCount(summary.rowCount);
    app::workingSetTrim(view_);
    if (!summary.cancelled.empty()) view_.information(cancelledInvoicesMessage(summary.cancelled));
}

// The answers stay in the check boxes, which the import reads again before every item.
bool ImportPresenter::askQuestions(store::ImportOptions& options) {
    const app::Answer keep = view_.ask("Deseja manter os dados atuais?", app::Question::YesNoCancel);
    if (keep == app::Answer::Cancel) return false;
    options.keepRows = keep == app::Answer::Yes;
    const bool complementary =
        view_.ask("Deseja adicionar informações complementares?", app::Question::YesNo) == app::Answer::Yes;
    view_.setChecked(kComplementary, complementary);
    if (complementary)
        view_.setChecked(kEveryItem,
                         view_.ask("Deseja adicionar em todos os produtos?", app::Question::YesNo) == app::Answer::Yes);
    options.complementaryInfo = [this] { return checkedScope(); };
    return true;
}

store::ComplementaryInfo ImportPresenter::checkedScope() const {
    if (!view_.isChecked(kComplementary)) return store::ComplementaryInfo::None;
    return view_.isChecked(kEveryItem) ? store::ComplementaryInfo::AllItems : store::ComplementaryInfo::FirstItem;
}

void ImportPresenter::showCount(int rows) {
    view_.setText("lbQTD", std::to_string(rows) + " produtos");
}

void ImportPresenter::step(std::string_view caption) {
    view_.setText(kButton, caption);
}

// After every stored item: the count so far, and the window repaints and takes clicks. Nothing in the window
// asks the import to stop.
bool ImportPresenter::stopRequested() {
    showCount(listing_.rowCount());
    view_.processMessages();
    return false;
}

} // namespace gondar::app
