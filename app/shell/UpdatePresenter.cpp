#include "app/shell/UpdatePresenter.h"

namespace gondar::app {

void UpdatePresenter::downloadAndClose() {
    view_.processMessages();
    update_.download(); // a failed download closes as well: the next start runs the same version
    view_.closeWindow();
}

bool UpdatePresenter::swapAtClose() {
    const web::UpdateVerdict verdict = update_.swapAtClose();
    if (verdict.kind == web::UpdateVerdict::Kind::Refused) view_.log(verdict.message);
    return verdict.kind == web::UpdateVerdict::Kind::Installed;
}

} // namespace gondar::app
