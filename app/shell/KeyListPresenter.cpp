/*
 * Moves the key typed into the drop-down box into its item list, either on a text change or on
 * Enter.
 */
#include "app/shell/KeyListPresenter.h"

#include "app/shell/FormControls.h"
#include "app/shell/LogPanelProgress.h"
#include "web/download/KeyList.h"

namespace gondar::app {

void KeyListPresenter::keyTextChanged() {
    if (web::completesKey(view_.text(kKeyListControl))) add();
}

void KeyListPresenter::clear() {
    view_.setItems(kKeyListControl, {});
}

void KeyListPresenter::add() {
    // Emptying the box changes its text, which can lead back here through keyTextChanged; the flag
    // ends that nested call.
    if (adding_) return;
    adding_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{adding_};

    LogPanelProgress progress(view_);
    auto keys = view_.items(kKeyListControl);
    // When addKey adds nothing, the typed text stays in the box.
    if (!web::addKey(keys, view_.text(kKeyListControl), progress)) return;
    view_.setItems(kKeyListControl, keys);
    view_.setText(kKeyListControl, "");
}

} // namespace gondar::app
