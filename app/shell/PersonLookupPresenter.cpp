#include "app/shell/PersonLookupPresenter.h"

#include "app/shell/LogPanelProgress.h"

namespace gondar::app {

void PersonLookupPresenter::lookUp() {
    LogPanelProgress progress(view_);
    record_ = lookup_.lookUp(view_.text("edtCPF"), view_.text("mkNascimento"), progress);
    for (const auto& [control, field] : kPersonRecordControls)
        view_.setText(control, record_.text(field));
    showStatusColour();
    showCreationTime();
}

void PersonLookupPresenter::showStatusColour() {
    view_.setFontColor("DBEdit14", view_.text("DBEdit14") == "Regular" ? kRegularColour : kIrregularColour);
}

void PersonLookupPresenter::showCreationTime() {
    // An unreadable time is not reported; the box is emptied rather than left showing another person's time.
    view_.setText("edtDataHora", web::localDateTime(view_.text("DBEdit2"), locale_, zone_).value_or(""));
}

} // namespace gondar::app
