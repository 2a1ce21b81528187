// import --workspace DIR [--limpar-tabela] [--inf-cpl] [--todas-inf]: the product import of the window, run over
// DIR's staging folder with the options the flags give. Progress goes to standard error, the row count of the
// table to standard output.
#include "cli/Commands.h"
#include "cli/StreamProgress.h"
#include "nfe/model/NotasFiscais.h"
#include "store/import/ProductImport.h"
#include "store/workspace/SharedStore.h"
#include "store/workspace/Workspace.h"

#include <QLocale>
#include <optional>
#include <ostream>

namespace gondar::cli {
namespace {

struct ImportFlags {
    std::string workspace;
    bool infCpl = false, todasInf = false, limparTabela = false;
};

// Each turn of the loop takes one flag, and --workspace also consumes the argument after it
// through ++i, whatever that text is. A --workspace in last place finds no value and falls to the
// final else, so it is rejected like an unknown word. A repeated --workspace keeps the last value.
std::optional<ImportFlags> parseImportFlags(const Arguments& arguments) {
    ImportFlags options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--workspace" && i + 1 < arguments.size())
            options.workspace = arguments[++i];
        else if (a == "--inf-cpl")
            options.infCpl = true;
        else if (a == "--todas-inf")
            options.todasInf = true;
        else if (a == "--limpar-tabela")
            options.limparTabela = true;
        else
            return std::nullopt;
    }
    // Catches both a missing --workspace and one given as an empty string.
    if (options.workspace.empty()) return std::nullopt;
    return options;
}

constexpr const char* kImportUsage =
    "usage: gondar-cli import --workspace DIR [--limpar-tabela] [--inf-cpl] [--todas-inf]\n"
    "  --workspace DIR   the workspace: DIR/xml.db (made when missing) and the staged files DIR/xmls/*.xml;\n"
    "                    the XML files inside DIR/xmls/*.zip are unpacked there first\n"
    "  --limpar-tabela   empty the product table first; without it the rows already there are kept\n"
    "  --inf-cpl         store each invoice's complementary information (nInfCpl) with its first item\n"
    "  --todas-inf       with --inf-cpl, store it with every item of the invoice\n";

// --todas-inf has an effect only together with --inf-cpl: alone it parses without error and still
// gives None. Both flags give AllItems, --inf-cpl alone gives FirstItem.
store::ComplementaryInfo complementaryInfo(const ImportFlags& options) {
    if (!options.infCpl) return store::ComplementaryInfo::None;
    return options.todasInf ? store::ComplementaryInfo::AllItems : store::ComplementaryInfo::FirstItem;
}

} // namespace

int runImport(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseImportFlags(arguments);
    if (!options) {
        err << kImportUsage;
        return 2;
    }
    StreamProgress progress(err);
    try {
        const store::Workspace workspace(options->workspace);
        // Runs before the store is built, since the store's callback asks this workspace for its
        // database. The callback holds workspace by reference, so workspace must stay declared
        // ahead of store and outlive it.
        workspace.extrairDB();
        store::ProductStore store(
            store::workspaceStore(workspace.file("Gondar.ini"), [&] { return workspace.database(); }));
        store::ProductListing listing(store, store::NumberFormat(QLocale::system()));
        nfe::TNotasFiscais documents;
        // The flag is negated: --limpar-tabela asks for emptying, while the option passed here
        // says whether the present rows stay. The count is written only after run returns, so a
        // failed import prints no count and ends with status 1.
        const store::ImportSummary summary =
            store::ProductImport(workspace, store, listing, documents)
                .run(store::fixedImportOptions(!options->limparTabela, complementaryInfo(*options)), progress);
        out << summary.rowCount << " produtos\n";
        return 0;
    } catch (const std::exception& error) {
        err << "Erro: " << error.what() << '\n';
        return 1;
    }
}

} // namespace gondar::cli
