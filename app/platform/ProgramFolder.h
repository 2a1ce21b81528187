#pragma once
// What the system says about the program's own folder and about the user's data folder: the facts on which the
// choice of the workspace rests.
#include <filesystem>

namespace gondar::app::platform {

// Whether this user can create files in the folder, found by creating one and removing it again, so that
// permission bits, access lists, read-only mounts and the administrator's rights all answer alike.
bool canCreateFilesIn(const std::filesystem::path& folder);

// Whether the folder belongs to the system's installed programs (under /usr), beside which no program keeps its
// data, not even when the administrator runs it.
bool isSystemProgramFolder(const std::filesystem::path& folder);

// The user's data folder: $XDG_DATA_HOME when it holds an absolute path, else ~/.local/share (on Windows, the
// user's local application data folder). Empty when the user has no home folder.
std::filesystem::path userDataFolder();

// Makes the folder and its missing parents, each new one entered by this user only (the invoices are the
// business's); false when it cannot be made.
bool makeOwnFolder(const std::filesystem::path& folder);

} // namespace gondar::app::platform
