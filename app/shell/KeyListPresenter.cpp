#include "app/shell/KeyListPresenter.h"

#include "app/shell/LogPanelProgress.h"
#include "web/download/KeyList.h"

namespace gondar::app {
namespace {

constexpr const char* kKeyBox = "cbbChaves";

} // namespace

void KeyListPresenter::keyTextChanged() {
    if (web::completesKey(view_.text(kKeyBox))) add();
}

void KeyListPresenter::clear() {
    view_.setItems(kKeyBox, {});
}

void KeyListPresenter::add() {
    if (adding_) return;
    adding_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{adding_};

    LogPanelProgress progress(view_);
    auto keys = view_.items(kKeyBox);
    if (!web::addKey(keys, view_.text(kKeyBox), progress)) return;
    view_.setItems(kKeyBox, keys);
    view_.setText(kKeyBox, "");
}

} // namespace gondar::app
