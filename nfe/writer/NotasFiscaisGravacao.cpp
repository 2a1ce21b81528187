// Generating and saving the XML of the collection's documents.
#include "nfe/model/NotasFiscais.h"
#include "nfe/writer/NFeW.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace gondar::nfe {
namespace {

constexpr std::string_view kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

[[noreturn]] void erroAoSalvar(const std::string& motivo) {
    throw std::runtime_error("Erro ao salvar.\n" + motivo);
}

// Keeps only ASCII digits, in order: "NFe123" gives "123", and text without digits gives an empty
// string.
std::string digitosDoId(const std::string& id) {
    std::string digitos;
    for (const char c : id)
        if (c >= '0' && c <= '9') digitos += c;
    return digitos;
}

} // namespace

std::string NotaFiscal::GerarXML() {
    // Must be a copy taken before the writer runs, or a change of Id during generation could not
    // be noticed below.
    const std::string idAnterior = NFe.infNFe.Id;
    TNFeW writer(NFe);
    writer.GerarXml();
    XMLOriginal = std::string(kDeclaracao) + writer.Gerador.ArquivoFormatoXML;
    Alertas = writer.Gerador.Alertas();
    // A document that already has a file name follows its new Id but keeps its folder:
    // "notas/a.xml" with Id "NFe123" becomes "notas/123-nfe.xml". Only the stored name changes; no
    // file on disk is moved.
    if (!NomeArq.empty() && NFe.infNFe.Id != idAnterior) {
        const std::filesystem::path pasta = std::filesystem::path(NomeArq).parent_path();
        NomeArq = (pasta / (digitosDoId(NFe.infNFe.Id) + "-nfe.xml")).string();
    }
    return XMLOriginal;
}

bool NotaFiscal::GravarXML(const std::string& nomeArquivo, const std::string& pasta) {
    // XML generated or kept earlier is written as it stands; changes made to NFe since then need a
    // call to GerarXML first.
    if (XMLOriginal.empty()) GerarXML();
    if (nomeArquivo.empty()) erroAoSalvar("Nome do arquivo não informado.");
    std::string destino = pasta;
    if (!destino.empty() && destino.back() != '/' && destino.back() != '\\') destino += '/';
    if (!destino.empty()) {
        std::error_code erro;
        // The error_code form reports failure without throwing, so the user gets the message
        // below. A folder that already exists is no error.
        std::filesystem::create_directories(std::filesystem::path(destino), erro);
        if (erro || !std::filesystem::is_directory(std::filesystem::path(destino)))
            erroAoSalvar("Não foi possível criar a pasta " + destino + ".");
    }
    destino += nomeArquivo;
    // Binary mode keeps line ends untranslated, so the bytes on disk equal XMLOriginal.
    std::ofstream arquivo(destino, std::ios::binary | std::ios::trunc);
    if (!arquivo) erroAoSalvar("Não foi possível abrir o arquivo " + destino + " para gravação.");
    arquivo.write(XMLOriginal.data(), static_cast<std::streamsize>(XMLOriginal.size()));
    arquivo.close();
    // Closing flushes the buffer, so a full disk may show only now. NomeArq is set after this test
    // and never names a failed save.
    if (!arquivo) erroAoSalvar("Não foi possível gravar o arquivo " + destino + ".");
    NomeArq = destino;
    return true;
}

void TNotasFiscais::GerarNFe() {
    for (auto& nota : *this)
        nota.GerarXML();
}

bool TNotasFiscais::GravarXML(const std::string& caminho) {
    const std::filesystem::path alvo(caminho);
    const std::string pasta = alvo.has_parent_path() ? alvo.parent_path().string() : std::string();
    const std::string nome = alvo.filename().string();
    bool ok = true;
    for (auto& nota : *this) {
        if (!ok) break;
        ok = nota.GravarXML(nome, pasta);
    }
    return ok;
}

} // namespace gondar::nfe
