#pragma once
// "Selecionar XMLs" (btnXMLs) and "Apagar xmls" (chApaga): the open dialog, the staging of the chosen files, the
// caption that counts them, and one "Erro: " line for what failed.
#include "app/shell/View.h"
#include "store/staging/XmlSelection.h"

namespace gondar::app {

class XmlSelectionPresenter {
public:
    XmlSelectionPresenter(app::View& view, store::XmlSelection& selection) : view_(view), selection_(selection) {}

    // The selection job; errors end it with one "Erro: " line, logged after the dialog has closed. The
    // after-action is the caller's, and runs in every case.
    void selectAndStage(const std::string& dialogFilter);
    // Empties the staging folder when "Apagar xmls" is checked; the first failure is logged and ends it.
    void deleteStagedWhenAsked();

private:
    app::View& view_;
    store::XmlSelection& selection_;
};

} // namespace gondar::app
