#pragma once
// Outside programs the PDF tests read their output with (poppler, zbar): whether one is installed, and what a
// command line prints.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace gondar::danfe::testing {

inline bool temPrograma(const std::string& nome) {
    return std::system(("command -v " + nome + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string saida(const std::string& comando) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(comando.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr)
        out += buffer.data();
    return out;
}

inline std::string citar(const std::filesystem::path& caminho) {
    return "'" + caminho.string() + "'";
}

} // namespace gondar::danfe::testing
