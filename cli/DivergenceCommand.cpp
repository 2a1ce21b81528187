// divergencias --workspace DIR -o FILE.pdf|FILE.csv: the divergence report of DIR's product table.
#include "cli/Commands.h"
#include "cli/GuiApplication.h"
#include "danfe/report/DivergencePdf.h"
#include "store/ProductStore.h"
#include "store/report/DivergenceCsv.h"
#include "store/report/DivergenceQuery.h"
#include "store/workspace/SharedStore.h"
#include "store/workspace/Workspace.h"

#include <QDateTime>
#include <ostream>

namespace gondar::cli {
namespace {

struct Options {
    std::string workspace, output;
};

// Reads the arguments as name and value pairs, in either order; a repeated option keeps its last
// value. An unknown name gives nullopt.
std::optional<Options> parse(const Arguments& arguments) {
    Options options;
    for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--workspace")
            options.workspace = arguments[i + 1];
        else if (arguments[i] == "-o")
            options.output = arguments[i + 1];
        else
            return std::nullopt;
    }
    // The comparison is case-sensitive, so "r.PDF" is refused. Without -o the path is empty, has
    // no extension and fails the same test.
    const auto extension = std::filesystem::path(options.output).extension();
    // The loop above skips a trailing name without a value; the odd count catches it here.
    if (arguments.size() % 2 != 0 || options.workspace.empty() || (extension != ".pdf" && extension != ".csv"))
        return std::nullopt;
    return options;
}

} // namespace

// Returns 2 for wrong usage, 1 when the work throws and 0 once the report is written.
int runDivergencias(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parse(arguments);
    if (!options) {
        err << "usage: gondar-cli divergencias --workspace DIR -o FILE.pdf|FILE.csv\n"
               "  the rows short, over, not received or never counted in DIR/xml.db, per invoice, with their sums\n";
        return 2;
    }
    try {
        const store::Workspace workspace(options->workspace);
        workspace.extrairDB();
        // The store's callback refers to workspace, so workspace must be declared first and
        // outlive it. extrairDB() runs before the store is built on that database.
        store::ProductStore store(
            store::workspaceStore(workspace.file("Gondar.ini"), [&] { return workspace.database(); }));
        const store::DivergenceReport report = store::readDivergences(store);
        const std::filesystem::path file = options->output;
        if (file.extension() == ".csv") {
            store::writeDivergenceCsv(report, file);
        } else {
            // Created just for the PDF, so a CSV needs no GUI application, and held in a variable
            // to stay alive while the pages are drawn.
            const auto application = guiApplication();
            danfe::GravarDivergenciasPdf(report,
                                         QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm").toStdString(), file);
        }
        // Reached only if no exception was thrown, so a printed path means the writer returned
        // normally.
        out << file.string() << '\n';
        return 0;
    } catch (const std::exception& error) {
        err << "Erro: " << error.what() << '\n';
        return 1;
    }
}

} // namespace gondar::cli
