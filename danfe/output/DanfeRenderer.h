#pragma once
// The DANFe renderer linked to the NF-e collection: the page sequence for the preview and printer, and one PDF file
// per document.
#include "danfe/data/RendererSettings.h"
#include "danfe/layout/PageModel.h"
#include "nfe/model/NotasFiscais.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gondar::danfe {

// The output settings of the renderer; fixed, no user interface changes them.
struct ConfiguracoesSaida {
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    int NumCopias = 1;
    std::string Impressora; // empty: the system's default printer
    std::string NomeDocumento;
};

class TDANFeRenderer {
public:
    explicit TDANFeRenderer(const nfe::TNotasFiscais& notas, RendererSettings settings = {})
        : notas_(notas), settings_(std::move(settings)) {}

    const RendererSettings& Settings() const { return settings_; }
    // The regional settings of the system-date texts and of the PDF title, handed in by the program at start.
    void Localidade(const QLocale& locale) { settings_.Localidade = LocalidadeDosTextos(locale); }
    ConfiguracoesSaida Saida;

    // The issuer's logo from an image file, a relative name taken from `pasta` (the workspace folder); an empty
    // name removes it. Returns the one line to log when the file is missing or unreadable (then no logo prints).
    std::string Logo(const std::string& nome, const std::filesystem::path& pasta);

    // Trimmed; a non-empty folder is stored with a trailing separator.
    void PathPDF(const std::string& pasta);
    const std::string& PathPDF() const { return pathPdf_; }
    // The folder PDF files go to: PathPDF, or "pdf" next to the executable while PathPDF is empty.
    std::filesystem::path PastaPDF() const;

    // The pages of `nfe`, or of every document of the collection in order, for the preview and the printer: one
    // sequence, page numbers restarting with each document.
    std::vector<Page> PaginasDANFE(const nfe::TNFe* nfe = nullptr) const;

    // One PDF per document (of `nfe`, or of every document of the collection), named after its access key followed
    // by "-nfe.pdf" in the PDF folder, which is created first with its missing parents. Throws
    // "Erro ao gerar PDF. Diretório: <folder> não pode ser criado" when it cannot be; files written for earlier
    // documents stay. Returns the files written.
    std::vector<std::filesystem::path> ImprimirDANFEPDF(const nfe::TNFe* nfe = nullptr) const;

    // The PDF file name of a document in the PDF folder.
    std::filesystem::path ArquivoPDF(const nfe::TNFe& nfe) const;

private:
    void gravarPdf(const nfe::TNFe& nfe) const;

    const nfe::TNotasFiscais& notas_;
    RendererSettings settings_;
    std::string pathPdf_;
};

// The collection's `ImprimirPDF`: every document of the collection to its PDF file.
std::vector<std::filesystem::path> ImprimirPDF(const TDANFeRenderer& renderer);

} // namespace gondar::danfe
