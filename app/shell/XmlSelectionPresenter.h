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
    // The same job for files and folders dropped on the window in place of the dialog's choice: the XML and zip
    // files among them, and in the folders at any depth; other files are named in the log and left out.
    void stageDropped(const std::vector<std::string>& dropped);
    // Empties the staging folder when "Apagar xmls" is checked; the first failure is logged and ends it.
    void deleteStagedWhenAsked();

private:
    app::View& view_;
    store::XmlSelection& selection_;
};

} // namespace gondar::app
