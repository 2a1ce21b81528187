// danfe [--logo IMAGE] -o DIR FILE...: the DANFe PDF of every document of every file, one PDF per document, named
// after its access key; prints the paths written.
#include "cli/Commands.h"
#include "danfe/output/DanfeRenderer.h"
#include "nfe/model/NotasFiscais.h"

#include <QGuiApplication>
#include <QLocale>

#include <filesystem>
#include <memory>
#include <ostream>

namespace gondar::cli {
namespace {

// Fonts and PDF painting need a GUI application; the command needs no display.
std::unique_ptr<QGuiApplication> guiApplication() {
    if (QCoreApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gondar-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int runDanfe(const Arguments& given, std::ostream& out, std::ostream& err) {
    Arguments arguments = given;
    std::string logo;
    if (arguments.size() >= 2 && arguments[0] == "--logo") {
        logo = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() < 3 || arguments[0] != "-o") {
        err << "usage: gondar-cli danfe [--logo IMAGE] -o DIR FILE...\n";
        return 2;
    }
    const auto application = guiApplication();
    int status = 0;
    nfe::TNotasFiscais none;
    danfe::TDANFeRenderer logoReader(none);
    // Read once; a missing or unreadable image is reported once and the DANFe prints without it.
    if (const auto warning = logoReader.Logo(logo, std::filesystem::current_path()); !warning.empty())
        err << warning << '\n';
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        try {
            nfe::TNotasFiscais documents;
            documents.LoadFromFile(arguments[i]);
            danfe::TDANFeRenderer renderer(documents, logoReader.Settings());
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
