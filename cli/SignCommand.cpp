// assinar: the publisher's side of the self-update, the detached signature of a new executable.
#include "cli/Commands.h"
#include "store/workspace/AtomicFile.h"
#include "web/update/UpdateSignature.h"

#include <fstream>
#include <iterator>
#include <ostream>

namespace gondar::cli {

int runAssinar(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 3 || arguments[0] != "--chave") {
        err << "uso: gondar-cli assinar --chave PRIVADA.pem ARQUIVO\n";
        return 2;
    }
    try {
        std::ifstream in(arguments[1], std::ios::binary);
        if (!in) throw std::runtime_error("Não foi possível ler a chave " + arguments[1]);
        const std::string pem{std::istreambuf_iterator<char>(in), {}};
        const std::filesystem::path file = arguments[2];
        auto signature = file;
        signature += ".sig";
        store::writeFileAtomically(signature, web::signUpdate(file, pem));
        out << signature.string() << '\n';
        return 0;
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
}

} // namespace gondar::cli
