#include "app/shell/KeyListPresenter.h"

#include "app/shell/LogPanelProgress.h"
#include "web/download/KeyList.h"

namespace gondar::app {
namespace {

constexpr const char* kKeyList = "cbbChaves";

} // namespace

void KeyListPresenter::keyTextChanged() {
    if (web::completesKey(view_.text(kKeyList))) add();
}

void KeyListPresenter::clear() {
    view_.setItems(kKeyList, {});
}

void KeyListPresenter::add() {
    if (adding_) return;
    adding_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{adding_};

    LogPanelProgress progress(view_);
    auto keys = view_.items(kKeyList);
    if (!web::addKey(keys, view_.text(kKeyList), progress)) return;
    view_.setItems(kKeyList, keys);
    view_.setText(kKeyList, "");
}

} // namespace gondar::app
