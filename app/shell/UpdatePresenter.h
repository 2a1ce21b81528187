#pragma once
// "Atualizar" and the close that follows it: the new version is downloaded and the window closes; at close a
// verified update is swapped in, or its refusal is logged; the next start removes the previous executable.
#include "app/shell/View.h"
#include "web/update/SelfUpdate.h"

namespace gondar::app {

class UpdatePresenter {
public:
    UpdatePresenter(web::SelfUpdate& update, app::View& view) : update_(update), view_(view) {}

    // "Atualizar": downloads the new version, then closes the window whatever came, without a message. An update
    // address that is missing or not https throws its message and the window stays open.
    void downloadAndClose();
    // The first step of the close query: true when the new version took the executable's place and is to be
    // started once the lists are saved. A refused update is logged. A failed check of the replacement throws.
    bool swapAtClose();
    void startExecutable() const { update_.startExecutable(); }
    void removePreviousExecutable() const { update_.removePreviousExecutable(); }

private:
    web::SelfUpdate& update_;
    app::View& view_;
};

} // namespace gondar::app
