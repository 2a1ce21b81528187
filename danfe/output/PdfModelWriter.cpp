#include "danfe/output/PdfModelWriter.h"

#include "danfe/output/Deflate.h"
#include "danfe/output/PdfPageContent.h"
#include "nfe/text/Cp1252.h"

#include <QFile>
#include <QString>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace gondar::danfe {

namespace {

// A text string of the Info dictionary: UTF-16BE with its byte-order mark, in hex.
QByteArray textoInfo(const std::string& utf8) {
    const QString texto = QString::fromStdString(utf8);
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : texto) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return "<" + bytes.toHex() + ">";
}

class Arquivo {
public:
    int reservar() {
        offsets_.push_back(0);
        return static_cast<int>(offsets_.size());
    }

    void objeto(int numero, const QByteArray& corpo) {
        inicio(numero);
        out_.append(corpo.constData(), static_cast<std::size_t>(corpo.size())).append("\nendobj\n");
    }

    void fluxo(int numero, const QByteArray& dicionario, std::string_view dados) {
        inicio(numero);
        out_.append("<<").append(dicionario.constData(), static_cast<std::size_t>(dicionario.size()));
        out_.append(" /Length ").append(std::to_string(dados.size())).append(">>\nstream\n");
        out_.append(dados).append("\nendstream\nendobj\n");
    }

    QByteArray fechar(int catalogo, int info) {
        const auto inicioXref = out_.size();
        out_.append("xref\n0 ").append(std::to_string(offsets_.size() + 1));
        out_.append("\n0000000000 65535 f \n");
        char entrada[24];
        for (auto offset : offsets_) {
            std::snprintf(entrada, sizeof entrada, "%010zu 00000 n \n", offset);
            out_.append(entrada);
        }
        out_.append("trailer\n<</Size ").append(std::to_string(offsets_.size() + 1));
        out_.append(" /Root ").append(std::to_string(catalogo)).append(" 0 R /Info ");
        out_.append(std::to_string(info)).append(" 0 R>>\nstartxref\n");
        out_.append(std::to_string(inicioXref)).append("\n%%EOF\n");
        return QByteArray::fromStdString(out_);
    }

private:
    void inicio(int numero) {
        offsets_[static_cast<std::size_t>(numero - 1)] = out_.size();
        out_.append(std::to_string(numero)).append(" 0 obj\n");
    }

    std::string out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets_;
};

QByteArray referencia(int numero) {
    return QByteArray::number(numero) + " 0 R";
}

QByteArray dicionarioDeImagem(const ImagemPdf& img, const char* cores) {
    return "/Type /XObject /Subtype /Image /Width " + QByteArray::number(img.largura) + " /Height " +
           QByteArray::number(img.altura) + " /ColorSpace " + cores + " /BitsPerComponent 8 /Filter /FlateDecode";
}

} // namespace

// The file as far as it is written.
struct EscritorPdfDoModelo::Estado {
    Arquivo pdf;
    InformacoesPdf info;
    int catalogo = pdf.reservar();
    int arvore = pdf.reservar();
    int infoObj = pdf.reservar();
    int metadados = pdf.reservar();
    int dicionarioDeFontes = pdf.reservar();
    std::array<int, 4> fontes{pdf.reservar(), pdf.reservar(), pdf.reservar(), pdf.reservar()};
    int imagens = 0;
    QByteArray filhos;
    int paginas = 0;
    std::string fluxo, comprimido; // the buffers of every page's stream, kept from page to page
};

EscritorPdfDoModelo::EscritorPdfDoModelo(InformacoesPdf info) : estado_(std::make_unique<Estado>()) {
    estado_->info = std::move(info);
}

EscritorPdfDoModelo::~EscritorPdfDoModelo() = default;

void EscritorPdfDoModelo::adicionar(const Page& page) {
    auto& e = *estado_;
    ConteudoPdf conteudo = ConteudoDaPagina(page, e.imagens, std::move(e.fluxo));
    QByteArray recursos = "<</Font " + referencia(e.dicionarioDeFontes);
    if (!conteudo.imagens.empty()) {
        recursos += " /XObject <<";
        for (const auto& img : conteudo.imagens) {
            int mascara = 0;
            if (!img.alfa.empty()) {
                mascara = e.pdf.reservar();
                e.pdf.fluxo(mascara, dicionarioDeImagem(img, "/DeviceGray"), img.alfa);
            }
            const int objeto = e.pdf.reservar();
            e.pdf.fluxo(objeto,
                        dicionarioDeImagem(img, "/DeviceRGB") + (mascara ? " /SMask " + referencia(mascara) : ""),
                        img.rgb);
            recursos += " /Im" + QByteArray::number(++e.imagens) + " " + referencia(objeto);
        }
        recursos += ">>";
    }
    recursos += ">>";
    const int fluxo = e.pdf.reservar();
    ComprimirZlib(conteudo.fluxo, e.comprimido);
    e.pdf.fluxo(fluxo, "/Filter /FlateDecode", e.comprimido);
    e.fluxo = std::move(conteudo.fluxo);
    const int pagina = e.pdf.reservar();
    std::string tamanho;
    NumeroPdf(tamanho, page.size.width() * kPontosPorUnidade);
    NumeroPdf(tamanho, page.size.height() * kPontosPorUnidade);
    const QByteArray dicionario = "<</Type /Page /Parent " + referencia(e.arvore) + " /MediaBox [0 0 " +
                                  QByteArray::fromStdString(tamanho) + "] /Resources " + recursos + " /Contents " +
                                  referencia(fluxo) + ">>";
    e.pdf.objeto(pagina, dicionario);
    e.filhos += referencia(pagina) + " ";
    ++e.paginas;
}

QByteArray EscritorPdfDoModelo::fechar() {
    auto& e = *estado_;
    QByteArray fontes = "<<";
    for (int i = 0; i < 4; ++i) {
        const FontSpec font{i < 2 ? FontFamily::Serif : FontFamily::Sans, 8.0, i % 2 == 1};
        e.pdf.objeto(e.fontes[i], QByteArray("<</Type /Font /Subtype /Type1 /BaseFont /") + NomeDaFontePdf(font) +
                                      " /Encoding /WinAnsiEncoding>>");
        fontes += " /F" + QByteArray::number(IndiceDaFontePdf(font)) + " " + referencia(e.fontes[i]);
    }
    e.pdf.objeto(e.dicionarioDeFontes, fontes + ">>");
    e.pdf.objeto(e.arvore,
                 "<</Type /Pages /Kids [" + e.filhos.trimmed() + "] /Count " + QByteArray::number(e.paginas) + ">>");
    const QByteArray xmp = MetadadosXmp(e.info);
    e.pdf.fluxo(e.metadados, "/Type /Metadata /Subtype /XML", std::string_view(xmp.constData(), xmp.size()));
    e.pdf.objeto(e.infoObj, "<</Title " + textoInfo(e.info.titulo) + " /Keywords " + textoInfo(e.info.palavrasChave) +
                                " /Author " + textoInfo(e.info.autor) + " /Creator " + textoInfo(e.info.criador) +
                                " /Producer " + textoInfo(kProdutorPdf) + ">>");
    e.pdf.objeto(e.catalogo,
                 "<</Type /Catalog /Pages " + referencia(e.arvore) + " /Metadata " + referencia(e.metadados) + ">>");
    return e.pdf.fechar(e.catalogo, e.infoObj);
}

void EscritorPdfDoModelo::gravar(const std::filesystem::path& arquivo) {
    const QByteArray dados = fechar();
    QFile file(QString::fromStdString(arquivo.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(dados) != dados.size() || !file.flush())
        throw std::runtime_error("Erro ao gerar PDF. Arquivo: " + arquivo.string() + " não pode ser gravado");
}

QByteArray TextoWinAnsi(const std::string& utf8) {
    return QByteArray::fromStdString(text::utf8ToCp1252(utf8));
}

QByteArray PdfDoModelo(const std::vector<Page>& pages, const InformacoesPdf& info) {
    EscritorPdfDoModelo escritor(info);
    for (const auto& page : pages)
        escritor.adicionar(page);
    return escritor.fechar();
}

void GravarPdfDoModelo(const std::vector<Page>& pages, const std::filesystem::path& arquivo,
                       const InformacoesPdf& info) {
    EscritorPdfDoModelo escritor(info);
    for (const auto& page : pages)
        escritor.adicionar(page);
    escritor.gravar(arquivo);
}

} // namespace gondar::danfe
