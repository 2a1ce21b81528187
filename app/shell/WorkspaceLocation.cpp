/*
 * Decides from plain facts where the working files go and words the messages about it; nothing
 * here touches the disk.
 */
#include "app/shell/WorkspaceLocation.h"

namespace gondar::app {

// With programFolder /usr/bin flagged as a system folder and userDataFolder /home/u/.local/share,
// the result is /home/u/.local/share/Gondar, even if /usr/bin is writable.
WorkspaceLocation chooseWorkspace(const WorkspaceFacts& facts) {
    const bool beside = facts.programFolderWritable && !facts.systemProgramFolder;
    // The same path twice is what makes besideProgram() true, and with it an empty
    // workspaceNotice.
    if (beside || facts.userDataFolder.empty()) return {facts.programFolder, facts.programFolder};
    return {facts.programFolder, facts.userDataFolder / "Gondar"};
}

std::string workspaceNotice(const WorkspaceLocation& location) {
    if (location.besideProgram()) return {};
    return "Pasta de trabalho: " + location.folder.string() + " (o programa está em " +
           location.programFolder.string() + ", onde este usuário não guarda arquivos)";
}

std::string installedUpdateMessage(const WorkspaceLocation& location) {
    return "Este Gondar está instalado em " + location.programFolder.string() +
           ", onde este usuário não substitui o programa: as atualizações vêm do gerenciador de pacotes do sistema "
           "(por exemplo, apt install ./gondar_<versão>_amd64.deb com o pacote da versão nova). Nada foi baixado.";
}

} // namespace gondar::app
