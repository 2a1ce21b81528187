#pragma once
// The main window (fMenu): builds the form, binds every control to its handler in one place (the event
// map in MainWindowEvents.cpp), and runs the start-up and close steps.
#include "app/preview/DanfePreviewDialog.h"
#include "app/shell/Menu.h"
#include "app/shell/WorkspaceLocation.h"
#include "app/ui/Anchors.h"
#include "app/ui/QtView.h"

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gondar::app {

class ProductGrid;
class ListingTableModel;
class FieldBinding;
class EnterAsTab;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const WorkspaceLocation& location, const QLocale& locale);
    // The portable form: the workspace beside the executable.
    MainWindow(const std::filesystem::path& workspaceFolder, const QLocale& locale)
        : MainWindow(WorkspaceLocation{workspaceFolder, workspaceFolder}, locale) {}
    ~MainWindow() override;

    // Places the window, at its designed size, in the middle of its screen (before it is shown maximised).
    void centreOnScreen();

    Menu& menu() { return *menu_; }
    ProductGrid* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void bindProductListing();
    void bindScanField();
    void showScanMode(bool scanning);
    void showActiveFilter();
    void bindEvents();                                        // the event map
    void showCompanyRecord(const web::CompanyRecord& record); // the grid DBGrid2
    template <class Widget> Widget* control(const char* name) const {
        auto* widget = findChild<Widget*>(name);
        if (!widget) throw std::logic_error(std::string("O formulário não tem o controle ") + name);
        return widget;
    }

    WorkspaceLocation location_;
    std::unique_ptr<QtView> view_;
    // Before the menu, which closes an open preview while it is taken down.
    std::unique_ptr<QtDanfePreview> danfePreview_ = std::make_unique<QtDanfePreview>(this);
    std::unique_ptr<Menu> menu_;
    ProductGrid* grid_ = nullptr;
    ListingTableModel* model_ = nullptr;
    EnterAsTab* enterAsTab_ = nullptr;
    Anchors nfeAnchors_;
    bool shown_ = false;
};

} // namespace gondar::app
