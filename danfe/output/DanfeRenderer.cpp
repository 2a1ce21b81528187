#include "danfe/output/DanfeRenderer.h"

#include "danfe/data/EventCancellation.h"
#include "danfe/data/Logo.h"
#include "danfe/data/TextFormat.h"
#include "danfe/layout/DocumentSequence.h"
#include "danfe/layout/PortraitLayout.h"
#include "danfe/output/PdfModelWriter.h"
#include "nfe/key/KeyCharacters.h"

#include <QCoreApplication>

#include <optional>
#include <stdexcept>
#include <system_error>

namespace gondar::danfe {

namespace {

constexpr char kSeparador = static_cast<char>(std::filesystem::path::preferred_separator);

bool terminaComSeparador(const std::string& pasta) {
    return !pasta.empty() && (pasta.back() == '/' || pasta.back() == '\\');
}

std::filesystem::path pastaDoExecutavel() {
    if (QCoreApplication::instance() != nullptr)
        return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

void criarPasta(const std::filesystem::path& pasta, const std::string& nomeNaMensagem) {
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    if (ec || !std::filesystem::is_directory(pasta, ec))
        throw std::runtime_error("Erro ao gerar PDF. Diretório: " + nomeNaMensagem + " não pode ser criado");
}

} // namespace

void TDANFeRenderer::PathPDF(const std::string& pasta) {
    pathPdf_ = Aparar(pasta);
    if (!pathPdf_.empty() && !terminaComSeparador(pathPdf_)) pathPdf_ += kSeparador;
}

std::string TDANFeRenderer::Logo(const std::string& nome, const std::filesystem::path& pasta) {
    auto logo = CarregarLogo(Aparar(nome), pasta);
    settings_.Logo = std::move(logo.imagem);
    return logo.aviso;
}

std::filesystem::path TDANFeRenderer::PastaPDF() const {
    if (!pathPdf_.empty()) return std::filesystem::path(pathPdf_);
    return pastaDoExecutavel() / "pdf" / "";
}

std::vector<Page> TDANFeRenderer::PaginasDANFE(const nfe::TNFe* nfe) const {
    return MontarSequencia(notas_, settings_, nfe);
}

std::filesystem::path TDANFeRenderer::ArquivoPDF(const nfe::TNFe& nfe) const {
    return PastaPDF() / (nfe::accessKeyIn(nfe.infNFe.Id) + "-nfe.pdf");
}

void TDANFeRenderer::gravarPdf(const nfe::TNFe& documento) const {
    // A document of the collection is looked up beside its file for a cancellation event.
    std::optional<nfe::TNFe> cancelada;
    for (const auto& nota : notas_)
        if (&nota.NFe == &documento) cancelada = CanceladaPorEvento(nota);
    const nfe::TNFe& nfe = cancelada ? *cancelada : documento;
    const auto pasta = PastaPDF();
    criarPasta(pasta, pasta.string());
    GravarPdfDoModelo(LayoutRetrato(nfe, settings_), ArquivoPDF(nfe),
                      InformacoesDocumentoPdf(nfe, settings_.Localidade));
}

std::vector<std::filesystem::path> TDANFeRenderer::ImprimirDANFEPDF(const nfe::TNFe* nfe) const {
    std::vector<std::filesystem::path> arquivos;
    if (nfe != nullptr) {
        gravarPdf(*nfe);
        arquivos.push_back(ArquivoPDF(*nfe));
        return arquivos;
    }
    for (const auto& nota : notas_) {
        gravarPdf(nota.NFe);
        arquivos.push_back(ArquivoPDF(nota.NFe));
    }
    return arquivos;
}

std::vector<std::filesystem::path> ImprimirPDF(const TDANFeRenderer& renderer) {
    return renderer.ImprimirDANFEPDF();
}

} // namespace gondar::danfe
