#pragma once
// Staging chosen NF-e XML files: an optional emptying of the staging folder, then copies that never overwrite.
#include "store/workspace/Workspace.h"

#include <optional>
#include <string>
#include <vector>

namespace gondar::store {

// The filter of the window's XML open dialogs, set at start-up.
inline constexpr std::string_view kXmlOpenFilter =
    "Arquivos NFe (*.XML)|*.XML|Arquivos XML (*-nfe.XML)|*-nfe.XML|Todos os Arquivos (*.*)|*.*";
// The filter of the dialog that chooses the files to stage: zip files of invoices too, shown beside the XML files.
inline constexpr std::string_view kStagingOpenFilter =
    "Arquivos NFe (*.XML *.ZIP)|*.XML;*.ZIP|Arquivos XML (*-nfe.XML)|*-nfe.XML|Arquivos ZIP (*.ZIP)|*.ZIP|"
    "Todos os Arquivos (*.*)|*.*";

class XmlSelection {
public:
    explicit XmlSelection(const Workspace& workspace) : workspace_(workspace) {}

    // Makes the staging folder and, when `emptyFirst`, deletes its XML files. Never throws: the message of what
    // failed, for the caller to report once the files are chosen.
    std::optional<std::string> prepare(bool emptyFirst);
    // Copies the chosen files in order, each replacing a staged file of its name; a file already staged is left
    // as it is. Throws on the first copy that fails, leaving the files after it unstaged.
    void stage(const std::vector<std::string>& chosen);
    // Deletes the staged XML files; a missing folder deletes nothing. The message of the first failure, which ends
    // the deletion.
    std::optional<std::string> deleteStaged();

private:
    const Workspace& workspace_;
};

} // namespace gondar::store
