// danfe -o DIR FILE...: the DANFe PDF of every document of every file, one PDF per document, named after its
// access key; prints the paths written.
#include "cli/Commands.h"
#include "cli/GuiApplication.h"
#include "danfe/output/DanfeRenderer.h"
#include "nfe/model/NotasFiscais.h"

#include <QLocale>

#include <memory>
#include <ostream>

namespace gondar::cli {

int runDanfe(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() < 3 || arguments[0] != "-o") {
        err << "usage: gondar-cli danfe -o DIR FILE...\n";
        return 2;
    }
    const auto application = guiApplication();
    int status = 0;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        try {
            nfe::TNotasFiscais documents;
            documents.LoadFromFile(arguments[i]);
            danfe::TDANFeRenderer renderer(documents);
            renderer.Localidade(QLocale::system()); // the command prints as the user's regional settings say
            renderer.PathPDF(arguments[1]);
            for (const auto& written : renderer.ImprimirDANFEPDF())
                out << written.string() << '\n';
        } catch (const std::exception& error) {
            err << arguments[i] << ": " << error.what() << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace gondar::cli
