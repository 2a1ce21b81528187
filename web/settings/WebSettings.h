#pragma once
// The outside endpoints and web pages, supplied with the deployment in Gondar.ini beside the executable.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace gondar::web {

// Every key of the file, in the order written; only the CNPJ API has a public default.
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

class WebSettings {
public:
    WebSettings() = default;
    // Reads the file; when it is missing, writes it once with every key (a failed write is no error).
    static WebSettings load(const std::filesystem::path& file);

    std::string value(std::string_view key) const;
    // The value of an endpoint the operation cannot do without; throws with a message naming the key and the file.
    std::string require(std::string_view key) const;
    void set(std::string_view key, std::string value) { values_[std::string(key)] = std::move(value); }
    // Sets the value and writes it to the file; false when the file cannot be written.
    bool remember(std::string_view key, std::string value);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace gondar::web
