/*
 * Calls a command function directly, with the workspace option put before the test's own, and
 * keeps its status and both streams. The SQL helper then opens xml.db in the same folder, so a
 * test can compare what was printed with what was stored.
 */
#pragma once
// Runs a gondar-cli command on a workspace in this process and reads the workspace's table afterwards.
#include "cli/Commands.h"
#include "store/ProductStore.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace gondar::testing {

struct CommandRun {
    int status;
    std::string out, err;
};

using Command = int (*)(const cli::Arguments&, std::ostream&, std::ostream&);

inline CommandRun runOnWorkspace(Command command, const std::filesystem::path& workspace,
                                 std::vector<std::string> options = {}) {
    std::ostringstream out, err;
    options.insert(options.begin(), {"--workspace", workspace.string()});
    const int status = command(options, out, err);
    return {status, out.str(), err.str()};
}

// The SQL may also change the table: the spreadsheet tests pass UPDATE and INSERT through here.
inline std::vector<std::vector<store::Value>> tableRows(const std::filesystem::path& workspace, const std::string& sql,
                                                        const std::vector<store::Value>& params = {}) {
    store::ProductStore store([&] { return workspace / "xml.db"; });
    return store.select(sql, params);
}

} // namespace gondar::testing
