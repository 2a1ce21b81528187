#include "store/staging/XmlSelection.h"

#include "store/staging/StagingFiles.h"

#include <optional>

namespace gondar::store {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kButton = "btnXMLs";

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

} // namespace

void XmlSelection::selectAndStage(const std::string& dialogFilter) {
    view_.setText(kButton, "Selecionar XMLs");
    const fs::path staging = workspace_.stagingFolder();
    std::optional<std::string> lastError;
    try {
        fs::create_directories(staging);
        if (view_.isChecked("chApaga")) deleteStagedXmls(staging);
    } catch (const std::exception& error) {
        lastError = error.what(); // logged once the dialog has closed, unless a later step fails too
    }
    try {
        const auto chosen = view_.openFiles({"Abrir XML", dialogFilter, {}, true});
        if (chosen) {
            stage(*chosen);
            view_.setText(kButton, std::to_string(chosen->size()) + " XMLs Selecionados");
        }
    } catch (const std::exception& error) {
        lastError = error.what();
    }
    if (lastError) logError(view_, *lastError);
}

void XmlSelection::stage(const std::vector<std::string>& chosen) {
    const fs::path staging = workspace_.stagingFolder();
    for (const auto& file : chosen) {
        const fs::path source(file);
        const fs::path target = staging / source.filename();
        if (sameFile(source, target)) continue; // already staged: copying it onto itself would delete it
        try {
            deleteFile(target);
        } catch (const std::exception&) {
            // The copy below reports what stands in the way.
        }
        copyWithoutOverwrite(source, staging);
    }
}

void XmlSelection::deleteStagedWhenAsked() {
    view_.processMessages();
    if (!view_.isChecked("chApaga")) return;
    try {
        deleteStagedXmls(workspace_.stagingFolder());
    } catch (const std::exception& error) {
        logError(view_, error.what());
    }
}

} // namespace gondar::store
