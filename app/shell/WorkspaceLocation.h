#pragma once
// Where the program keeps its working files. Beside the executable, as ever, when the user can write there: the
// portable form, unpacked into a folder of the user's, which also updates itself. An installed program (the
// Debian package's /usr/bin) keeps them in the user's own data folder instead, so that several users of one
// machine each keep their own, and leaves its updates to the package manager.
#include <filesystem>
#include <string>

namespace gondar::app {

struct WorkspaceLocation {
    std::filesystem::path programFolder; // the executable's folder
    std::filesystem::path folder;        // the workspace folder

    // The portable form: the self-update replaces the executable in the workspace folder.
    bool besideProgram() const { return folder == programFolder; }
};

// What the system says about the places the workspace may take.
struct WorkspaceFacts {
    std::filesystem::path programFolder;
    bool programFolderWritable = true;    // this user can create files beside the executable
    bool systemProgramFolder = false;     // a folder of the system's installed programs (/usr/bin), never written to
    std::filesystem::path userDataFolder; // $XDG_DATA_HOME or ~/.local/share; empty when the user has none
};

// Beside the executable where the user may write there, else `Gondar` in the user's data folder. Without a data
// folder the workspace stays beside the executable, whose seed files then fail as they always did.
WorkspaceLocation chooseWorkspace(const WorkspaceFacts& facts);

// The log line that says where the working files are kept, for a workspace away from the executable; empty
// beside it, where they have always been.
std::string workspaceNotice(const WorkspaceLocation& location);

// What "Atualizar" says, instead of downloading anything, where the program cannot replace itself.
std::string installedUpdateMessage(const WorkspaceLocation& location);

} // namespace gondar::app
