#pragma once
// The document information of a DANFe PDF: title, keywords, author and creator.
#include "nfe/model/NFe.h"

#include <QByteArray>
#include <QLocale>

#include <string>

namespace gondar::danfe {

inline constexpr const char* kAutorPdf = "Gondar - DANFe em Qt";
inline constexpr const char* kCriadorPdf = "Gondar DANFe";

struct InformacoesPdf {
    std::string titulo;
    std::string palavrasChave;
    std::string autor = kAutorPdf;
    std::string criador = kCriadorPdf;
};

// `ide/nNF` in nine digits grouped by three with the given thousands separator (000.012.345).
std::string NumeroAgrupado(int nNF, const std::string& separadorMilhar);

// The thousands separator of the regional settings.
std::string SeparadorMilhar(const QLocale& locale);

InformacoesPdf InformacoesDocumentoPdf(const nfe::TNFe& nfe, const std::string& separadorMilhar);
// With the number grouped by the thousands separator of `locale`.
InformacoesPdf InformacoesDocumentoPdf(const nfe::TNFe& nfe, const QLocale& locale);

// An XMP packet carrying title, author, keywords and creator tool, for the metadata stream of the PDF.
QByteArray MetadadosXmp(const InformacoesPdf& info);

} // namespace gondar::danfe
