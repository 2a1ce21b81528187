// The event map: every control of the window and the handler it runs, in one place.
#include "app/ui/EnterAsTab.h"
#include "app/ui/EventHook.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProductGrid.h"
#include "app/ui/RecordNavigator.h"
#include "app/ui/UpperCaseValidator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace gondar::app {

void MainWindow::bindEvents() {
    Menu& menu = *menu_;
    auto& conference = menu.conference();
    const auto click = [this, &menu](const char* name, std::function<void()> handler) {
        connect(control<QAbstractButton>(name), &QAbstractButton::clicked, this,
                [&menu, handler] { menu.handle(handler); });
    };

    // Product grid: moving the current row, double-click and Enter confirm the count.
    connect(grid_, &ProductGrid::rowChosen, this, [this, &menu](int row) {
        menu.handle([&menu, row] { menu.listing().moveTo(row); });
        grid_->showCurrentRow(menu.listing().currentRow()); // a refused move keeps the grid on the listing's row
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [&conference] { conference.confirmFromGrid(); });
    enterAsTab_->onEnter(grid_, [&conference] { conference.confirmFromGrid(); });

    // Staging and import.
    click("btnXMLs", [&menu] { menu.btnXMLsClick(); });
    click("btnProcessarXMLs", [&menu] { menu.actGondarsExecute(); });

    // Search and filters.
    auto* search = control<QLineEdit>("Edit1");
    search->setValidator(new UpperCaseValidator(search));
    connect(search, &QLineEdit::textChanged, this, [&menu] { menu.handle([&menu] { menu.edit1Change(); }); });
    EventHook::on(search, QEvent::MouseButtonDblClick, [&menu] { menu.handle([&menu] { menu.edit1Change(); }); });
    EventHook::on(control<QComboBox>("edtParam")->lineEdit(), QEvent::MouseButtonDblClick,
                  [&menu] { menu.handle([&menu] { menu.edtParamDblClick(); }); });
    connect(grid_, &ProductGrid::titleClicked, this,
            [&menu](const QString& column) { menu.dbGrid1TitleClick(column.toStdString()); });
    const std::pair<const char*, store::StatusFilter> filters[] = {
        {"SpeedButton1", store::StatusFilter::Conferidos}, {"SpeedButton2", store::StatusFilter::NaoConferidos},
        {"SpeedButton3", store::StatusFilter::QtdMenor},   {"SpeedButton4", store::StatusFilter::QtdMaior},
        {"SpeedButton5", store::StatusFilter::NaoVeio}};
    for (const auto& [name, filter] : filters) click(name, [&menu, f = filter] { menu.statusFilter(f); });

    // Conference.
    auto* counted = control<QLineEdit>("dbQtdConf");
    EventHook::on(counted, QEvent::MouseButtonDblClick, [&menu, &conference] {
        menu.handle([&conference] { conference.confirmCount(); });
    });
    EventHook::on(counted, QEvent::MouseMove, [counted] { counted->selectAll(); });
    connect(control<QLineEdit>("DBEdit1"), &QLineEdit::textChanged, this,
            [&conference] { conference.refreshBalance(); });
    click("spdChecar", [&conference] { conference.markCurrent(); });
    click("SpeedButton6", [&conference] { conference.markAllMatching(); });
    click("btn1", [&conference] { conference.showTotal(); });
    click("SpeedButton9", [&conference] { conference.listInvoices(); });

    // Record navigator.
    connect(control<RecordNavigator>("dbnDados"), &RecordNavigator::clicked, this,
            [&menu](NavigatorButton button) { menu.handle([&menu, button] { menu.dbnDadosClick(button); }); });

    // Handlers that only change the window.
    click("CheckBox1", [&menu] { menu.checkBox1Click(); });
    click("Button5", [&menu] { menu.button5Click(); });
    click("btnClear", [&menu] { menu.btnClearClick(); });
}

} // namespace gondar::app
