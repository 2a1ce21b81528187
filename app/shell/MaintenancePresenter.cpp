/*
 * Connects the window's maintenance commands to TableMaintenance and reports their outcome. A
 * restore receives this object as its Progress, so its steps and stop checks come back here while
 * it runs.
 */
#include "app/shell/MaintenancePresenter.h"

#include "store/platform/WorkingSet.h"

namespace gondar::app {

void MaintenancePresenter::deleteRows() {
    maintenance_.deleteRows(view_.text("cbCampo"), view_.text("edtParam"));
}

void MaintenancePresenter::backup() {
    maintenance_.backup();
    view_.information("Backup Realizado!!!");
}

void MaintenancePresenter::restore() {
    const app::Answer answer = view_.ask("Deseja manter os dados atuais?", app::Question::YesNoCancel);
    if (answer == app::Answer::Cancel) return;
    // Cancel has already returned, so anything but Yes means replacing the current rows.
    runRestore(answer == app::Answer::Yes ? store::RestoreMode::Keep : store::RestoreMode::Replace);
    view_.information("Backup Restaurado!!!");
    app::workingSetTrim(view_);
}

// The window takes no other command while the restore runs inside its transaction.
void MaintenancePresenter::runRestore(store::RestoreMode mode) {
    view_.setWindowEnabled(false);
    try {
        maintenance_.restore(mode, *this);
    } catch (...) {
        // Without this a failed restore would leave the window disabled behind the error.
        view_.setWindowEnabled(true);
        throw;
    }
    view_.setWindowEnabled(true);
}

void MaintenancePresenter::exportSpreadsheet() {
    const auto written = maintenance_.exportSpreadsheet(store::TableMaintenance::spreadsheetFile());
    view_.log("Planilha gravada em " + written.string());
}

void MaintenancePresenter::step(std::string_view caption) {
    view_.setText("lbQTD", caption);
}

bool MaintenancePresenter::stopRequested() {
    // Handling messages here lets the disabled window repaint during a long restore.
    view_.processMessages();
    return false;
}

} // namespace gondar::app
