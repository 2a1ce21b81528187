/*
 * Prepares the staging folder, stages the files chosen in a dialog or dropped on the window, and
 * shows their number on the button. Both routes keep going after a failed preparation and hold its
 * message until the end, where at most one error is logged.
 */
#include "app/shell/XmlSelectionPresenter.h"

#include "store/staging/DroppedFiles.h"

namespace gondar::app {
namespace {

constexpr std::string_view kButton = "btnXMLs";
constexpr std::string_view kEmptyFirst = "chApaga";

} // namespace

// When several steps fail, the last failure is the one logged.
void XmlSelectionPresenter::selectAndStage(const std::string& dialogFilter) {
    // The caption is reset first, so a cancelled dialog or a failed staging leaves no count from
    // an earlier selection.
    view_.setText(kButton, "Selecionar XMLs");
    std::optional<std::string> lastError = selection_.prepare(view_.isChecked(kEmptyFirst));
    try {
        const auto chosen = view_.openFiles({"Abrir XML", dialogFilter, {}, true});
        if (chosen) {
            // The count is written only after stage returns; if it throws, the caption keeps its
            // neutral text.
            selection_.stage(*chosen);
            view_.setText(kButton, std::to_string(chosen->size()) + " XMLs Selecionados");
        }
    } catch (const std::exception& error) {
        lastError = error.what();
    }
    if (lastError) app::logError(view_, *lastError);
}

void XmlSelectionPresenter::stageDropped(const std::vector<std::string>& dropped) {
    view_.setText(kButton, "Selecionar XMLs");
    std::optional<std::string> lastError = selection_.prepare(view_.isChecked(kEmptyFirst));
    try {
        const store::DroppedFiles found = store::filesToStage(dropped);
        for (const std::string& name : found.ignored)
            view_.log(name + " ignorado: não é XML nem ZIP");
        selection_.stage(found.toStage);
        // Counts the files found for staging, not the dropped entries: one folder holding three
        // XML files gives 3.
        view_.setText(kButton, std::to_string(found.toStage.size()) + " XMLs Selecionados");
    } catch (const std::exception& error) {
        lastError = error.what();
    }
    if (lastError) app::logError(view_, *lastError);
}

void XmlSelectionPresenter::deleteStagedWhenAsked() {
    view_.processMessages();
    if (!view_.isChecked(kEmptyFirst)) return;
    if (const auto failure = selection_.deleteStaged()) app::logError(view_, *failure);
}

} // namespace gondar::app
