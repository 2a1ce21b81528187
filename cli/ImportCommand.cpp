// import --workspace DIR [--inf-cpl] [--todas-inf] [--apagar]: the product import of the window, run over DIR's
// staging folder with its questions answered by the options.
#include "cli/Commands.h"
#include "cli/ConsoleView.h"
#include "nfe/model/NotasFiscais.h"
#include "store/import/ProductImport.h"
#include "store/workspace/Workspace.h"

#include <optional>
#include <ostream>

namespace gondar::cli {
namespace {

struct ImportOptions {
    std::string workspace;
    bool infCpl = false, todasInf = false, apagar = false;
};

std::optional<ImportOptions> parseImportOptions(const Arguments& arguments) {
    ImportOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--workspace" && i + 1 < arguments.size())
            options.workspace = arguments[++i];
        else if (a == "--inf-cpl")
            options.infCpl = true;
        else if (a == "--todas-inf")
            options.todasInf = true;
        else if (a == "--apagar")
            options.apagar = true;
        else
            return std::nullopt;
    }
    if (options.workspace.empty()) return std::nullopt;
    return options;
}

const store::Answer yes = store::Answer::Yes, no = store::Answer::No;

} // namespace

int runImport(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseImportOptions(arguments);
    if (!options) {
        err << "usage: gondar-cli import --workspace DIR [--inf-cpl] [--todas-inf] [--apagar]\n";
        return 2;
    }
    ConsoleView view(out, err);
    view.answer("Deseja manter os dados atuais?", options->apagar ? no : yes);
    view.answer("Deseja adicionar informações complementares?", options->infCpl ? yes : no);
    view.answer("Deseja adicionar em todos os produtos?", options->todasInf ? yes : no);
    try {
        const store::Workspace workspace(options->workspace);
        workspace.extrairDB();
        store::ProductStore store([&] { return workspace.database(); });
        store::ProductListing listing(store, store::NumberFormat());
        nfe::TNotasFiscais documents;
        store::ProductImport(workspace, store, listing, documents, view).run();
        out << view.text("lbQTD") << '\n';
        return 0;
    } catch (const std::exception& error) {
        err << "Erro: " << error.what() << '\n';
        return 1;
    }
}

} // namespace gondar::cli
