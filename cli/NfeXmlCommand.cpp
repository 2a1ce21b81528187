// nfe-xml -o DIR FILE...: reads every document of every file and writes it again with the XML writer, one file per
// document named after its access key ("<key>-nfe.xml"); prints the paths written.
#include "cli/Commands.h"
#include "nfe/model/NotasFiscais.h"

#include <exception>
#include <ostream>
#include <stdexcept>

namespace gondar::cli {
namespace {

std::string digitsOf(const std::string& id) {
    std::string digits;
    for (const char c : id)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

} // namespace

int runNfeXml(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() < 3 || arguments[0] != "-o") {
        err << "usage: gondar-cli nfe-xml -o DIR FILE...\n";
        return 2;
    }
    int status = 0;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        try {
            nfe::TNotasFiscais documents;
            if (!documents.LoadFromFile(arguments[i])) throw std::runtime_error("Nenhuma NF-e encontrada no arquivo");
            for (auto& document : documents) {
                document.GerarXML();
                document.GravarXML(digitsOf(document.NFe.infNFe.Id) + "-nfe.xml", arguments[1]);
                out << document.NomeArq << '\n';
            }
        } catch (const std::exception& error) {
            err << arguments[i] << ": " << error.what() << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace gondar::cli
