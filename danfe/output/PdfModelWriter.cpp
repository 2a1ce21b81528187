#include "danfe/output/PdfModelWriter.h"

#include "danfe/layout/Fonts.h"
#include "danfe/layout/TextPlacement.h"

#include <QFile>
#include <QString>

#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace gondar::danfe {

namespace {

constexpr double kPontosPorUnidade = 72.0 / 96.0;
constexpr int kNivelCompressao = 6;

// Windows-1252 bytes 0x80..0x9F and the characters they stand for.
constexpr std::pair<char16_t, unsigned char> kWinAnsiExtra[] = {
    {u'€', 0x80}, {u'‚', 0x82}, {u'ƒ', 0x83}, {u'„', 0x84}, {u'…', 0x85}, {u'†', 0x86}, {u'‡', 0x87},
    {u'ˆ', 0x88}, {u'‰', 0x89}, {u'Š', 0x8A}, {u'‹', 0x8B}, {u'Œ', 0x8C}, {u'Ž', 0x8E}, {u'‘', 0x91},
    {u'’', 0x92}, {u'“', 0x93}, {u'”', 0x94}, {u'•', 0x95}, {u'–', 0x96}, {u'—', 0x97}, {u'˜', 0x98},
    {u'™', 0x99}, {u'š', 0x9A}, {u'›', 0x9B}, {u'œ', 0x9C}, {u'ž', 0x9E}, {u'Ÿ', 0x9F}};

// Short decimal text of a coordinate, whatever the process locale.
void numero(QByteArray& out, double valor) {
    if (std::fabs(valor) < 0.0005) valor = 0.0;
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, 3);
    char* fim = r.ptr;
    if (std::find(buffer, fim, '.') != fim) {
        while (fim[-1] == '0')
            --fim;
        if (fim[-1] == '.') --fim;
    }
    out.append(buffer, fim - buffer);
    out.append(' ');
}

void cor(QByteArray& out, Rgb rgb, const char* operador) {
    for (int deslocamento : {16, 8, 0})
        numero(out, ((rgb >> deslocamento) & 0xFF) / 255.0);
    out.append(operador).append('\n');
}

QByteArray comprimir(const QByteArray& dados) {
    return qCompress(dados, kNivelCompressao).mid(4); // qCompress prefixes the length to the zlib stream
}

QByteArray textoPdf(const std::string& utf8) {
    QByteArray out = "(";
    for (char c : TextoWinAnsi(utf8)) {
        if (c == '(' || c == ')' || c == '\\') out.append('\\');
        out.append(c);
    }
    return out.append(')');
}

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

const char* nomeDaFonte(const FontSpec& font) {
    if (font.family == FontFamily::Serif) return font.bold ? "Times-Bold" : "Times-Roman";
    return font.bold ? "Helvetica-Bold" : "Helvetica";
}

int indiceDaFonte(const FontSpec& font) {
    return (font.family == FontFamily::Serif ? 0 : 2) + (font.bold ? 1 : 0);
}

struct Imagem {
    QByteArray rgb;  // compressed
    QByteArray alfa; // compressed; empty without transparency
    int largura = 0;
    int altura = 0;
};

Imagem imagemPdf(const QImage& original) {
    const bool transparente = original.hasAlphaChannel();
    const QImage img = original.convertToFormat(QImage::Format_ARGB32);
    QByteArray rgb;
    QByteArray alfa;
    rgb.reserve(img.width() * img.height() * 3);
    for (int y = 0; y < img.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            rgb.append(static_cast<char>(qRed(linha[x])));
            rgb.append(static_cast<char>(qGreen(linha[x])));
            rgb.append(static_cast<char>(qBlue(linha[x])));
            if (transparente) alfa.append(static_cast<char>(qAlpha(linha[x])));
        }
    }
    return {comprimir(rgb), transparente ? comprimir(alfa) : QByteArray(), img.width(), img.height()};
}

// The content stream of one page, in layout units with y down; the fonts and images it uses are noted.
class Conteudo {
public:
    Conteudo(double alturaPagina, std::vector<Imagem>& imagens) : imagens_(imagens) {
        numero(out_, kPontosPorUnidade);
        out_.append("0 0 ");
        numero(out_, -kPontosPorUnidade);
        out_.append("0 ");
        numero(out_, alturaPagina * kPontosPorUnidade);
        out_.append("cm\n");
    }

    void operator()(const BoxElement& e) {
        if (e.filled) {
            cor(out_, e.fill, "rg");
            retangulo(e.rect);
            out_.append("f\n");
        }
        if (e.pen <= 0.0) return;
        traco(e.pen, false);
        retangulo(e.rect);
        out_.append("S\n");
    }

    void operator()(const LineElement& e) {
        traco(e.pen, e.dotted);
        numero(out_, e.from.x());
        numero(out_, e.from.y());
        out_.append("m ");
        numero(out_, e.to.x());
        numero(out_, e.to.y());
        out_.append("l S\n");
    }

    void operator()(const TextElement& e) {
        if (e.lines.empty()) return;
        if (e.clip) {
            out_.append("q ");
            retangulo(e.box);
            out_.append("W n\n");
        }
        cor(out_, e.color, "rg");
        out_.append("BT /F").append(QByteArray::number(indiceDaFonte(e.font))).append(' ');
        numero(out_, e.font.size);
        out_.append("Tf\n");
        usadas_[indiceDaFonte(e.font)] = nomeDaFonte(e.font);
        if (e.angle != 0.0) {
            girado(e);
        } else {
            const auto origens = OrigensDasLinhas(e);
            for (std::size_t i = 0; i < e.lines.size(); ++i)
                linha(1, 0, 0, -1, origens[i].x(), origens[i].y(), e.lines[i]);
        }
        out_.append("ET\n");
        if (e.clip) out_.append("Q\n");
    }

    void operator()(const BarsElement& e) {
        if (e.bars.empty()) return;
        out_.append("0 g\n");
        for (const auto& bar : e.bars)
            retangulo(bar);
        out_.append("f\n");
    }

    void operator()(const ImageElement& e) {
        if (e.image.isNull()) return;
        imagens_.push_back(imagemPdf(e.image));
        out_.append("q ");
        numero(out_, e.rect.width());
        out_.append("0 0 ");
        numero(out_, -e.rect.height());
        numero(out_, e.rect.left());
        numero(out_, e.rect.bottom());
        out_.append("cm /Im").append(QByteArray::number(static_cast<qsizetype>(imagens_.size()))).append(" Do Q\n");
        imagensDaPagina_.push_back(static_cast<int>(imagens_.size()));
    }

    const QByteArray& texto() const { return out_; }
    const std::map<int, const char*>& fontes() const { return usadas_; }
    const std::vector<int>& imagens() const { return imagensDaPagina_; }

private:
    void retangulo(const QRectF& r) {
        numero(out_, r.x());
        numero(out_, r.y());
        numero(out_, r.width());
        numero(out_, r.height());
        out_.append("re ");
    }

    void traco(double largura, bool pontilhado) {
        if (largura != largura_) {
            numero(out_, largura);
            out_.append("w ");
            largura_ = largura;
        }
        if (pontilhado != pontilhado_) {
            out_.append(pontilhado ? "[1 1] 0 d " : "[] 0 d ");
            pontilhado_ = pontilhado;
        }
        out_.append("0 G\n");
    }

    void linha(double a, double b, double c, double d, double x, double y, const std::string& texto) {
        for (double v : {a, b, c, d, x, y})
            numero(out_, v);
        out_.append("Tm ").append(textoPdf(texto)).append(" Tj\n");
    }

    // Turned about the box's centre, as the painter turns it.
    void girado(const TextElement& e) {
        const double fi = -e.angle * std::numbers::pi / 180.0;
        const double c = std::cos(fi);
        const double s = std::sin(fi);
        const QPointF o = OrigemGirada(e);
        const QPointF centro = e.box.center();
        linha(c, s, s, -c, centro.x() + o.x() * c - o.y() * s, centro.y() + o.x() * s + o.y() * c, e.lines.front());
    }

    QByteArray out_;
    std::vector<Imagem>& imagens_;
    std::vector<int> imagensDaPagina_;
    std::map<int, const char*> usadas_;
    double largura_ = -1.0;
    bool pontilhado_ = false;
};

class Arquivo {
public:
    int reservar() {
        offsets_.push_back(0);
        return static_cast<int>(offsets_.size());
    }

    void objeto(int numero, const QByteArray& corpo) {
        offsets_[static_cast<std::size_t>(numero - 1)] = out_.size();
        out_.append(QByteArray::number(numero)).append(" 0 obj\n").append(corpo).append("\nendobj\n");
    }

    void fluxo(int numero, const QByteArray& dicionario, const QByteArray& dados) {
        objeto(numero, "<<" + dicionario + " /Length " + QByteArray::number(dados.size()) + ">>\nstream\n" + dados +
                           "\nendstream");
    }

    QByteArray fechar(int catalogo, int info) {
        const auto inicioXref = out_.size();
        out_.append("xref\n0 ").append(QByteArray::number(static_cast<qsizetype>(offsets_.size() + 1)));
        out_.append("\n0000000000 65535 f \n");
        for (auto offset : offsets_)
            out_.append(QByteArray::number(offset).rightJustified(10, '0')).append(" 00000 n \n");
        out_.append("trailer\n<</Size ").append(QByteArray::number(static_cast<qsizetype>(offsets_.size() + 1)));
        out_.append(" /Root ").append(QByteArray::number(catalogo)).append(" 0 R /Info ");
        out_.append(QByteArray::number(info)).append(" 0 R>>\nstartxref\n");
        out_.append(QByteArray::number(inicioXref)).append("\n%%EOF\n");
        return std::move(out_);
    }

    QByteArray out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

private:
    std::vector<qsizetype> offsets_;
};

QByteArray referencia(int numero) {
    return QByteArray::number(numero) + " 0 R";
}

} // namespace

QByteArray TextoWinAnsi(const std::string& utf8) {
    const QString texto = QString::fromStdString(utf8);
    QByteArray out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char byte = '?';
        for (const auto& [caractere, codigo] : kWinAnsiExtra)
            if (caractere == u) byte = static_cast<char>(codigo);
        out.append(byte);
    }
    return out;
}

QByteArray PdfDoModelo(const std::vector<Page>& pages, const InformacoesPdf& info) {
    Arquivo pdf;
    const int catalogo = pdf.reservar();
    const int arvore = pdf.reservar();
    const int infoObj = pdf.reservar();
    const int metadados = pdf.reservar();
    int fontes[4];
    for (int& f : fontes)
        f = pdf.reservar();

    std::vector<Imagem> imagens;
    QByteArray filhos;
    for (const auto& page : pages) {
        Conteudo conteudo(page.size.height(), imagens);
        const std::size_t primeiraImagem = imagens.size();
        for (const auto& band : page.bands)
            for (const auto& element : band.elements)
                std::visit(conteudo, element);

        QByteArray recursos = "/Font <<";
        for (int i = 0; i < 4; ++i)
            recursos += " /F" + QByteArray::number(i) + " " + referencia(fontes[i]);
        recursos += ">>";
        if (imagens.size() > primeiraImagem) {
            recursos += " /XObject <<";
            for (std::size_t i = primeiraImagem; i < imagens.size(); ++i) {
                const auto& img = imagens[i];
                int mascara = 0;
                if (!img.alfa.isEmpty()) {
                    mascara = pdf.reservar();
                    pdf.fluxo(mascara,
                              "/Type /XObject /Subtype /Image /Width " + QByteArray::number(img.largura) + " /Height " +
                                  QByteArray::number(img.altura) +
                                  " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                              img.alfa);
                }
                const int objeto = pdf.reservar();
                pdf.fluxo(objeto,
                          "/Type /XObject /Subtype /Image /Width " + QByteArray::number(img.largura) + " /Height " +
                              QByteArray::number(img.altura) +
                              " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode" +
                              (mascara ? " /SMask " + referencia(mascara) : QByteArray()),
                          img.rgb);
                recursos += " /Im" + QByteArray::number(static_cast<qsizetype>(i + 1)) + " " + referencia(objeto);
            }
            recursos += ">>";
        }
        const int fluxo = pdf.reservar();
        pdf.fluxo(fluxo, "/Filter /FlateDecode", comprimir(conteudo.texto()));
        const int pagina = pdf.reservar();
        QByteArray dicionario = "<</Type /Page /Parent " + referencia(arvore) + " /MediaBox [0 0 ";
        numero(dicionario, page.size.width() * kPontosPorUnidade);
        numero(dicionario, page.size.height() * kPontosPorUnidade);
        dicionario += "] /Resources <<" + recursos + ">> /Contents " + referencia(fluxo) + ">>";
        pdf.objeto(pagina, dicionario);
        filhos += referencia(pagina) + " ";
    }

    for (int i = 0; i < 4; ++i) {
        const FontSpec font{i < 2 ? FontFamily::Serif : FontFamily::Sans, 8.0, i % 2 == 1};
        pdf.objeto(fontes[i], QByteArray("<</Type /Font /Subtype /Type1 /BaseFont /") + nomeDaFonte(font) +
                                  " /Encoding /WinAnsiEncoding>>");
    }
    pdf.objeto(arvore, "<</Type /Pages /Kids [" + filhos.trimmed() + "] /Count " +
                           QByteArray::number(static_cast<qsizetype>(pages.size())) + ">>");
    pdf.fluxo(metadados, "/Type /Metadata /Subtype /XML", MetadadosXmp(info));
    pdf.objeto(infoObj, "<</Title " + textoInfo(info.titulo) + " /Keywords " + textoInfo(info.palavrasChave) +
                            " /Author " + textoInfo(info.autor) + " /Creator " + textoInfo(info.criador) +
                            " /Producer " + textoInfo(kProdutorPdf) + ">>");
    pdf.objeto(catalogo,
               "<</Type /Catalog /Pages " + referencia(arvore) + " /Metadata " + referencia(metadados) + ">>");
    return pdf.fechar(catalogo, infoObj);
}

void GravarPdfDoModelo(const std::vector<Page>& pages, const std::filesystem::path& arquivo,
                       const InformacoesPdf& info) {
    const QByteArray dados = PdfDoModelo(pages, info);
    QFile file(QString::fromStdString(arquivo.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(dados) != dados.size() || !file.flush())
        throw std::runtime_error("Erro ao gerar PDF. Arquivo: " + arquivo.string() + " não pode ser gravado");
}

} // namespace gondar::danfe
