// The event map: every control of the window and the handler it runs, in one place.
#include "app/ui/EnterAsTab.h"
#include "app/ui/EventHook.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProductGrid.h"
#include "app/ui/RecordNavigator.h"

#include <QAbstractButton>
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
