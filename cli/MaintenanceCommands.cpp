// apagar, backup, restaurar and xls: the table maintenance of the window on DIR's full product listing, with the
// options the flags give. What was done and the row count go to standard output, the restore's progress to
// standard error.
#include "cli/Commands.h"
#include "cli/StreamProgress.h"
#include "store/maintenance/TableMaintenance.h"
#include "store/workspace/SharedStore.h"
#include "store/workspace/Workspace.h"

#include <QLocale>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

namespace gondar::cli {
namespace {

// The two has flags record that --campo and --valor were given, apart from their text, so an empty
// --valor still counts as given.
struct MaintenanceOptions {
    std::string workspace, campo, valor, output;
    bool hasCampo = false, hasValor = false, manter = false;
};

// One parser serves the four commands; the three booleans say which flags beyond --workspace a
// command takes. A flag the command does not take, such as --manter for apagar, ends in the last
// else and gives nothing, as an unknown word does.
std::optional<MaintenanceOptions> parseOptions(const Arguments& arguments, bool acceptsField, bool acceptsKeep,
                                               bool needsOutput = false) {
    MaintenanceOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A flag that needs a value but stands last matches no branch and is refused, so
        // arguments[++i] stays within the list.
        const bool hasNext = i + 1 < arguments.size();
        if (a == "--workspace" && hasNext) {
            options.workspace = arguments[++i];
        } else if (acceptsField && a == "--campo" && hasNext) {
            options.campo = arguments[++i];
            options.hasCampo = true;
        } else if (acceptsField && a == "--valor" && hasNext) {
            options.valor = arguments[++i];
            options.hasValor = true;
        } else if (needsOutput && a == "-o" && hasNext) {
            options.output = arguments[++i];
        } else if (acceptsKeep && a == "--manter") {
            options.manter = true;
        } else {
            return std::nullopt;
        }
    }
    // --campo and --valor go together: one without the other is refused here, so a half-given
    // condition does not reach deleteRows.
    if (options.workspace.empty() || options.hasCampo != options.hasValor) return std::nullopt;
    // With needsOutput a missing path is refused, as true == true; without it the path is empty
    // and false == true lets the options through.
    if (needsOutput == options.output.empty()) return std::nullopt;
    return options;
}

using Operation = std::function<void(store::TableMaintenance&)>;

// Opens DIR's full listing and runs the operation; the count after it goes to standard output.
int run(const MaintenanceOptions& options, const Operation& operation, std::ostream& out, std::ostream& err) {
    try {
        const store::Workspace workspace(options.workspace);
        // Comes before the store, whose callback asks workspace for the database. The callback
        // refers to workspace, which therefore has to outlive the store.
        workspace.extrairDB();
        store::ProductStore store(
            store::workspaceStore(workspace.file("Gondar.ini"), [&] { return workspace.database(); }));
        store::ProductListing listing(store, store::NumberFormat(QLocale::system()));
        // TableMaintenance is given this listing, so it is opened on the whole table before the
        // operation runs.
        listing.open("SELECT * FROM produtos");
        store::TableMaintenance maintenance(workspace, store, listing);
        operation(maintenance);
        // Reached only when the operation did not throw; an exception skips the count and gives
        // status 1.
        out << listing.rowCount() << " produtos\n";
        return 0;
    } catch (const std::exception& error) {
        err << "Erro: " << error.what() << '\n';
        return 1;
    }
}

// Status 2 marks bad arguments, which sets them apart from the 1 of an operation that failed.
int usageError(const char* usage, std::ostream& err) {
    err << usage;
    return 2;
}

} // namespace

int runApagar(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(arguments, true, false);
    if (!options)
        return usageError("usage: gondar-cli apagar --workspace DIR [--campo C --valor V]\n"
                          "  without --campo every row is deleted and the next row gets ID 1;\n"
                          "  with it, the rows whose column C (one of the fifteen of produtos) equals V\n",
                          err);
    // With no flags both strings are empty, the case the usage text describes as deleting every
    // row. The lambda can refer to options because run calls the operation before it returns.
    return run(
        *options, [&](store::TableMaintenance& m) { m.deleteRows(options->campo, options->valor); }, out, err);
}

int runBackup(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(arguments, false, false);
    if (!options) return usageError("usage: gondar-cli backup --workspace DIR   (writes DIR/bak.json)\n", err);
    return run(
        *options,
        [&](store::TableMaintenance& m) {
            m.backup();
            out << "Backup Realizado!!!\n";
        },
        out, err);
}

int runRestaurar(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(arguments, false, true);
    if (!options)
        return usageError("usage: gondar-cli restaurar --workspace DIR [--manter]\n"
                          "  appends the rows of DIR/bak.json; without --manter the table is emptied first,\n"
                          "  once the file has been read\n",
                          err);
    // Replace is what a command line without --manter gets, so the rows already there are dropped
    // unless the flag is present.
    const store::RestoreMode mode = options->manter ? store::RestoreMode::Keep : store::RestoreMode::Replace;
    return run(
        *options,
        [&](store::TableMaintenance& m) {
            StreamProgress progress(err);
            m.restore(mode, progress);
            out << "Backup Restaurado!!!\n";
        },
        out, err);
}

int runXls(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(arguments, false, false, true);
    if (!options)
        return usageError("usage: gondar-cli xls --workspace DIR -o FILE\n"
                          "  writes the full product listing of DIR/xml.db to FILE as an Excel 97-2003 workbook\n",
                          err);
    const std::filesystem::path file = options->output;
    return run(
        *options,
        [&](store::TableMaintenance& m) {
            // Prints the path the export returns, which need not be the text given with -o.
            out << "Planilha gravada em " << m.exportSpreadsheet(file).string() << '\n';
        },
        out, err);
}

} // namespace gondar::cli
