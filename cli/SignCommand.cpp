// assinar: the publisher's side of the self-update, the signature file of a new executable released as a version.
#include "cli/Commands.h"
#include "store/workspace/AtomicFile.h"
#include "web/update/UpdateSignature.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

namespace gondar::cli {
namespace {

struct SignOptions {
    std::string key, version, file;
};

// --chave and --versao in either order, then the file; nothing when one is missing or anything else is given.
std::optional<SignOptions> signOptions(const Arguments& arguments) {
    SignOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == "--chave" && hasValue && options.key.empty())
            options.key = arguments[++i];
        else if (arguments[i] == "--versao" && hasValue && options.version.empty())
            options.version = arguments[++i];
        else if (arguments[i].rfind("--", 0) != 0 && options.file.empty())
            options.file = arguments[i];
        else
            return std::nullopt;
    }
    if (options.key.empty() || options.version.empty() || options.file.empty()) return std::nullopt;
    return options;
}

} // namespace

int runAssinar(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = signOptions(arguments);
    if (!options) {
        err << "uso: gondar-cli assinar --chave PRIVADA.pem --versao X.Y.Z ARQUIVO\n";
        return 2;
    }
    try {
        std::ifstream in(options->key, std::ios::binary);
        if (!in) throw std::runtime_error("Não foi possível ler a chave " + options->key);
        const std::string pem{std::istreambuf_iterator<char>(in), {}};
        const std::filesystem::path file = options->file;
        auto signature = file;
        signature += ".sig";
        store::writeFileAtomically(signature, web::signUpdate(file, pem, options->version));
        out << signature.string() << '\n';
        return 0;
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
}

} // namespace gondar::cli
