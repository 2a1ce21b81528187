#pragma once
// The table maintenance of the "NFe" tab: "Apagar Tudo" (by the column and value of the search row, or every
// row), "BACKUP", "RESTAURAR BACKUP" with its question, and "Excel".
#include "app/shell/View.h"
#include "store/maintenance/TableMaintenance.h"

namespace gondar::app {

class MaintenancePresenter : private store::Progress {
public:
    MaintenancePresenter(app::View& view, store::TableMaintenance& maintenance)
        : view_(view), maintenance_(maintenance) {}

    void deleteRows();
    void backup();
    void restore();
    void exportSpreadsheet();

private:
    void runRestore(store::RestoreMode mode);

    void log(std::string_view line) override { view_.log(line); }
    void step(std::string_view caption) override; // the running count of stored rows
    bool stopRequested() override;

    app::View& view_;
    store::TableMaintenance& maintenance_;
};

} // namespace gondar::app
