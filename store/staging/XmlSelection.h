#pragma once
// Choosing NF-e XML files and staging them: an optional emptying of the staging folder, the open dialog,
// copies that never overwrite, and the caption that counts what was staged.
#include "store/view/View.h"
#include "store/workspace/Workspace.h"

namespace gondar::store {

inline constexpr std::string_view kXmlOpenFilter =
    "Arquivos NFe (*.XML)|*.XML|Arquivos XML (*-nfe.XML)|*-nfe.XML|Todos os Arquivos (*.*)|*.*";

class XmlSelection {
public:
    XmlSelection(const Workspace& workspace, View& view) : workspace_(workspace), view_(view) {}

    // The selection job of "Selecionar XMLs"; errors end it with one "Erro: " line. The after-action is the
    // caller's, and runs in every case.
    void selectAndStage(const std::string& dialogFilter);

    // Empties the staging folder when "Apagar xmls" is checked; the first failure is logged and ends it.
    void deleteStagedWhenAsked();

private:
    // Copies the chosen files in order; returns how many were chosen. Throws on the first failing copy.
    void stage(const std::vector<std::string>& chosen);

    const Workspace& workspace_;
    View& view_;
};

} // namespace gondar::store
