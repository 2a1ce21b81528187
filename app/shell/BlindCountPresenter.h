#pragma once
// "Conferência cega": the receiver counts without seeing what the invoice says, so the count is their own. The grid
// and the detail fields hide the invoiced quantity, the values and the conferred flag; the filters and buttons that
// would show a difference are disabled. Leaving asks first and logs the time; counts are stored as outside it.
#include "app/shell/View.h"

#include <functional>
#include <string>

namespace gondar::app {

class BlindCountPresenter {
public:
    // `now` gives the time logged on entering and leaving ("18/12/2026 04:10:00").
    BlindCountPresenter(app::View& view, std::function<std::string()> now) : view_(view), now_(std::move(now)) {}

    // "Conferência cega" ticked or unticked. Unticking asks; a No keeps the mode and the box ticked.
    void toggle();
    bool active() const { return active_; }

private:
    void show(bool blind);

    app::View& view_;
    std::function<std::string()> now_;
    bool active_ = false;
};

// What the mode hides and disables, for the window and its tests.
inline constexpr std::string_view kBlindHiddenColumns[] = {"pQTD", "pVunitario", "pVtotal", "pConferido"};
inline constexpr std::string_view kBlindHiddenFields[] = {"dbQTD", "DBEdit10", "DBEdit9", "dbConferido"};
// CONFERIDOS OK, NAO CONFERIDOS, QTD MENOR (FALTA), QTD MAIOR (SOBRA), NAO VEIO, ATUALIZAR SITUAÇÃO, Total Prod.
inline constexpr std::string_view kBlindDisabled[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                                      "SpeedButton5", "SpeedButton6", "btn1"};

} // namespace gondar::app
