// gondar-cli: runs one subcommand of Gondar's libraries from the command line.
#include "cli/Commands.h"

#include <iostream>
#include <map>

namespace {

using Command = int (*)(const gondar::cli::Arguments&, std::ostream&, std::ostream&);

// The one table behind both dispatch and the usage text, so a new entry appears in both. The map
// sorts by name, so usage lists apagar, assinar, backup and so on, whatever the order here.
const std::map<std::string, Command> Commands = {
    {"nfe-json", gondar::cli::runNfeJson}, {"import", gondar::cli::runImport},
    {"danfe", gondar::cli::runDanfe},      {"apagar", gondar::cli::runApagar},
    {"backup", gondar::cli::runBackup},    {"restaurar", gondar::cli::runRestaurar},
    {"xls", gondar::cli::runXls},          {"divergencias", gondar::cli::runDivergencias},
    {"nfe-xml", gondar::cli::runNfeXml},   {"baixar", gondar::cli::runBaixar},
    {"cnpj", gondar::cli::runCnpj},        {"cpf", gondar::cli::runCpf},
    {"assinar", gondar::cli::runAssinar},
};

int usage() {
    std::cerr << "usage: gondar-cli COMMAND [ARGS...]\ncommands:";
    for (const auto& [name, command] : Commands)
        std::cerr << ' ' << name;
    std::cerr << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before argv[1] is used as a name.
    if (argc < 2) return usage();
    const auto found = Commands.find(argv[1]);
    if (found == Commands.end()) return usage();
    // Skips the program and command names; with argc 2 the range is empty and the command gets no
    // arguments. Its result becomes the exit status.
    return found->second(gondar::cli::Arguments(argv + 2, argv + argc), std::cout, std::cerr);
}
