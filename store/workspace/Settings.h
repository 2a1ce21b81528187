#pragma once
// Gondar.ini beside the executable, the one settings file: the outside endpoints and web pages supplied with the
// deployment, the shared store (BancoDados), the DANFe's logo and the scanner's key gap. Everything reads and
// writes it through this object.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace gondar::store {

// Every key a missing file is written with, in order, with the value written; only the CNPJ API has a public
// default. Other keys (BancoDados) are read when the file has them and are never written in for it.
inline constexpr std::pair<std::string_view, std::string_view> kSettingKeys[] = {
    {"UrlApiNFeXml", ""},
    {"UrlServicoNFeDados", ""},
    {"UrlServicoNFeXml", ""},
    {"UrlPaginaConsultaNFe", ""},
    {"UrlPaginaExtensaoNFe", ""},
    {"UrlPaginaVisualizadorNFe", ""},
    {"UrlApiCNPJ", "https://receitaws.com.br"},
    {"UrlPaginaEmpresaCNPJ", ""},
    {"UrlPaginaProcessos", ""},
    {"UrlPaginaBuscaEmpresa", ""},
    {"UrlApiPessoaFisica", ""},
    {"UrlAtualizacao", ""},
    {"LogoDanfe", ""},           // the image file named in edtLogo, remembered between runs
    {"LeitorIntervaloMs", "30"}, // the longest gap between two keys of a barcode scanner's burst, in milliseconds
};

class Settings {
public:
    Settings() = default;
    // Reads the file; a missing or unreadable one gives the defaults and stays as it is.
    static Settings read(const std::filesystem::path& file);
    // The same, writing a missing file first with every key of kSettingKeys (a failed write is no error).
    static Settings load(const std::filesystem::path& file);

    // The value with its outer blanks removed, commas and all; the default of a key the file lacks; empty for an
    // unknown key.
    std::string value(std::string_view key) const;
    // The value of an endpoint the operation cannot do without; throws with a message naming the key and the file.
    std::string require(std::string_view key) const;
    void set(std::string_view key, std::string value) { values_[std::string(key)] = std::move(value); }
    // Sets the value and writes it to the file, the other keys kept; false when the file cannot be written.
    bool remember(std::string_view key, std::string value);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace gondar::store
