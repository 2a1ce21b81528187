#include "danfe/output/PdfPageContent.h"

#include "danfe/layout/TextPlacement.h"
#include "danfe/output/Deflate.h"
#include "nfe/text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

namespace gondar::danfe {

namespace {

// Thousandths of a value rounded half away from zero, as std::round would, without its library call: a page of a
// report writes tens of thousands of numbers.
double arredondadoAoMilesimo(double valor) {
    const double milesimos = valor * 1000.0;
    if (!(std::fabs(milesimos) < 1e15)) return std::round(milesimos);
    const auto inteiro = static_cast<double>(static_cast<long long>(milesimos)); // towards zero
    const double resto = milesimos - inteiro;
    return resto >= 0.5 ? inteiro + 1 : resto <= -0.5 ? inteiro - 1 : inteiro;
}

// The short decimal text of a number and a space, written at `out` (at most 24 bytes for a number on a page); returns
// its end. Thousandths as an integer: the same text as a fixed three-decimal form with its trailing zeros dropped, many
// times quicker.
char* numeroEm(char* out, double valor) {
    const double milesimos = arredondadoAoMilesimo(valor);
    auto inteiro = static_cast<long long>(std::fabs(milesimos));
    if (milesimos < 0) *out++ = '-';
    auto casas = static_cast<int>(inteiro % 1000);
    inteiro /= 1000;
    char digitos[20];
    int n = 0;
    do {
        digitos[n++] = static_cast<char>('0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro != 0);
    while (n > 0)
        *out++ = digitos[--n];
    if (casas != 0) {
        *out++ = '.';
        for (int divisor = 100; casas != 0; divisor /= 10) {
            *out++ = static_cast<char>('0' + casas / divisor);
            casas %= divisor;
        }
    }
    *out++ = ' ';
    return out;
}

// Numbers beyond any page, or not finite: the general form.
bool foraDaPagina(double valor) {
    return !(std::fabs(valor * 1000.0) < 1e15);
}

std::string numeroGeral(double valor) {
    char buffer[64];
    const auto fim = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, 3).ptr;
    return std::string(buffer, fim).append(" ");
}

// The stream being written: hundreds of thousands of appends of a few bytes each per report, into a buffer that grows
// only when full, without the general string machinery behind each.
class Saida {
public:
    explicit Saida(std::string buffer) : texto_(std::move(buffer)) {
        texto_.resize(std::max<std::size_t>(texto_.capacity(), 64 * 1024));
    }

    Saida& append(std::string_view parte) {
        std::memcpy(reservar(parte.size()), parte.data(), parte.size());
        return *this;
    }
    void push_back(char c) { *reservar(1) = c; }

    void numero(double valor) {
        if (foraDaPagina(valor)) {
            append(numeroGeral(valor));
            return;
        }
        char* inicio = reservar(kMaiorNumero);
        usado_ -= kMaiorNumero - static_cast<std::size_t>(numeroEm(inicio, valor) - inicio);
    }

    std::string terminar() && {
        texto_.resize(usado_);
        return std::move(texto_);
    }

private:
    char* reservar(std::size_t n) {
        if (usado_ + n > texto_.size()) texto_.resize(std::max(texto_.size() * 2, usado_ + n));
        char* onde = texto_.data() + usado_;
        usado_ += n;
        return onde;
    }

    static constexpr std::size_t kMaiorNumero = 24;

    std::string texto_; // its size is the room; what is written is the first usado_ bytes
    std::size_t usado_ = 0;
};

void cor(Saida& out, Rgb rgb, const char* operador) {
    for (int deslocamento : {16, 8, 0})
        out.numero(((rgb >> deslocamento) & 0xFF) / 255.0);
    out.append(operador).push_back('\n');
}

// A literal string of the text in WinAnsiEncoding, written straight into the stream; runs of plain ASCII in one go.
void textoPdf(Saida& out, std::string_view utf8) {
    out.push_back('(');
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t fim = pos;
        while (fim < utf8.size() && static_cast<unsigned char>(utf8[fim]) < 0x80 && utf8[fim] != '(' &&
               utf8[fim] != ')' && utf8[fim] != '\\')
            ++fim;
        out.append(utf8.substr(pos, fim - pos));
        if (fim == utf8.size()) break;
        pos = fim;
        char byte = utf8[pos];
        if (static_cast<unsigned char>(byte) < 0x80) {
            ++pos;
            out.push_back('\\');
        } else {
            const int codigo = text::codePointToCp1252(text::decodeUtf8(utf8, pos));
            byte = codigo < 0 ? '?' : static_cast<char>(codigo);
            if (byte == '(' || byte == ')' || byte == '\\') out.push_back('\\');
        }
        out.push_back(byte);
    }
    out.push_back(')');
}

ImagemPdf imagemPdf(const QImage& original) {
    const bool transparente = original.hasAlphaChannel();
    const QImage img = original.convertToFormat(QImage::Format_ARGB32);
    std::string rgb;
    std::string alfa;
    rgb.reserve(img.width() * img.height() * 3);
    for (int y = 0; y < img.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            rgb.push_back(static_cast<char>(qRed(linha[x])));
            rgb.push_back(static_cast<char>(qGreen(linha[x])));
            rgb.push_back(static_cast<char>(qBlue(linha[x])));
            if (transparente) alfa.push_back(static_cast<char>(qAlpha(linha[x])));
        }
    }
    return {ComprimirZlib(rgb), transparente ? ComprimirZlib(alfa) : std::string(), img.width(), img.height()};
}

// The content stream of one page. Neighbouring outlines share one path and neighbouring texts one text object, and
// colour, font and pen are set only when they change: a report of thousands of cells stays small and quick to compress.
class Conteudo {
public:
    Conteudo(double alturaPagina, int imagensAntes, std::string buffer)
        : out_(std::move(buffer)), imagensAntes_(imagensAntes) {
        out_.numero(kPontosPorUnidade);
        out_.append("0 0 ");
        out_.numero(-kPontosPorUnidade);
        out_.append("0 ");
        out_.numero(alturaPagina * kPontosPorUnidade);
        out_.append("cm 0 G\n");
    }

    void operator()(const BoxElement& e) {
        if (e.filled) {
            fecharTexto();
            fecharContorno();
            preenchimento(e.fill);
            retangulo(e.rect);
            out_.append("f\n");
        }
        if (e.pen <= 0.0) return;
        contorno(e.pen, false);
        retangulo(e.rect);
    }

    void operator()(const LineElement& e) {
        contorno(e.pen, e.dotted);
        out_.numero(e.from.x());
        out_.numero(e.from.y());
        out_.append("m ");
        out_.numero(e.to.x());
        out_.numero(e.to.y());
        out_.append("l ");
    }

    void operator()(const TextElement& e) {
        if (e.lines.empty()) return;
        fecharContorno();
        const Estado antes = estado_;
        if (e.clip) {
            fecharTexto();
            out_.append("q ");
            retangulo(e.box);
            out_.append("W n\n");
        }
        preenchimento(e.color);
        if (!textoAberto_) {
            out_.append("BT\n");
            linhaConhecida_ = false; // BT starts from the identity matrix
        }
        textoAberto_ = true;
        fonte(e.font);
        if (e.angle != 0.0) {
            girado(e);
        } else {
            for (std::size_t i = 0; i < e.lines.size(); ++i)
                linhaReta(OrigemDaLinha(e, i), e.lines[i]);
        }
        if (e.clip) {
            fecharTexto();
            out_.append("Q\n");
            estado_ = antes; // what the clip's q saved
        }
    }

    void operator()(const BarsElement& e) {
        if (e.bars.empty()) return;
        fecharTexto();
        fecharContorno();
        preenchimento(kPreto);
        for (const auto& bar : e.bars)
            retangulo(bar);
        out_.append("f\n");
    }

    void operator()(const ImageElement& e) {
        if (e.image.isNull()) return;
        fecharTexto();
        fecharContorno();
        imagens_.push_back(imagemPdf(e.image));
        const int numeroDaImagem = (imagensAntes_ + static_cast<int>(imagens_.size()));
        out_.append("q ");
        out_.numero(e.rect.width());
        out_.append("0 0 ");
        out_.numero(-e.rect.height());
        out_.numero(e.rect.left());
        out_.numero(e.rect.bottom());
        out_.append("cm /Im").append(std::to_string(numeroDaImagem)).append(" Do Q\n");
    }

    // The finished stream: what is still open is closed.
    ConteudoPdf terminar() {
        fecharTexto();
        fecharContorno();
        return {std::move(out_).terminar(), std::move(imagens_)};
    }

private:
    // The graphics state this stream has set; a clip's q and Q put it back.
    struct Estado {
        Rgb preenchimento = kPreto; // a page starts with black
        int fonte = -1;
        double tamanho = 0.0;
    };

    void retangulo(const QRectF& r) {
        out_.numero(r.x());
        out_.numero(r.y());
        out_.numero(r.width());
        out_.numero(r.height());
        out_.append("re ");
    }

    void preenchimento(Rgb rgb) {
        if (rgb == estado_.preenchimento) return;
        cor(out_, rgb, "rg");
        estado_.preenchimento = rgb;
    }

    void fonte(const FontSpec& font) {
        const int indice = IndiceDaFontePdf(font);
        if (indice == estado_.fonte && font.size == estado_.tamanho) return;
        out_.append("/F").push_back(static_cast<char>('0' + indice));
        out_.push_back(' ');
        out_.numero(font.size);
        out_.append("Tf\n");
        estado_.fonte = indice;
        estado_.tamanho = font.size;
    }

    // Outlines with the same pen go into one path, stroked when something else comes.
    void contorno(double largura, bool pontilhado) {
        fecharTexto();
        if (contornoAberto_ && largura == largura_ && pontilhado == pontilhado_) return;
        fecharContorno();
        if (largura != largura_) {
            out_.numero(largura);
            out_.append("w ");
            largura_ = largura;
        }
        if (pontilhado != pontilhado_) {
            out_.append(pontilhado ? "[1 1] 0 d " : "[] 0 d ");
            pontilhado_ = pontilhado;
        }
        contornoAberto_ = true;
    }

    void fecharContorno() {
        if (contornoAberto_) out_.append("S\n");
        contornoAberto_ = false;
    }

    void fecharTexto() {
        if (textoAberto_) out_.append("ET\n");
        textoAberto_ = false;
    }

    void linha(double a, double b, double c, double d, double x, double y, const std::string& texto) {
        for (double v : {a, b, c, d, x, y})
            out_.numero(v);
        out_.append("Tm ");
        mostrar(texto);
    }

    // An upright line: moved to from the previous line's start when there is one, which is shorter than a matrix.
    void linhaReta(QPointF origem, const std::string& texto) {
        if (!linhaConhecida_) {
            linha(1, 0, 0, -1, origem.x(), origem.y(), texto);
            inicioDaLinha_ = {arredondado(origem.x()), arredondado(origem.y())};
            linhaConhecida_ = true;
            return;
        }
        // The text matrix turns y up: a step down the page is a negative ty.
        const double dx = arredondado(origem.x() - inicioDaLinha_.x());
        const double dy = arredondado(origem.y() - inicioDaLinha_.y());
        out_.numero(dx);
        out_.numero(-dy);
        out_.append("Td ");
        mostrar(texto);
        inicioDaLinha_ += QPointF(dx, dy);
    }

    void mostrar(const std::string& texto) {
        textoPdf(out_, texto);
        out_.append("Tj\n");
    }

    // A coordinate as NumeroPdf writes it, so that relative moves add up to the written positions.
    static double arredondado(double v) { return arredondadoAoMilesimo(v) / 1000.0; }

    // Turned about the box's centre, as the painter turns it.
    void girado(const TextElement& e) {
        const double fi = -e.angle * std::numbers::pi / 180.0;
        const double c = std::cos(fi);
        const double s = std::sin(fi);
        const QPointF o = OrigemGirada(e);
        const QPointF centro = e.box.center();
        linha(c, s, s, -c, centro.x() + o.x() * c - o.y() * s, centro.y() + o.x() * s + o.y() * c, e.lines.front());
        linhaConhecida_ = false;
    }

    Saida out_;
    int imagensAntes_;
    std::vector<ImagemPdf> imagens_;
    Estado estado_;
    double largura_ = 1.0; // a page starts with a pen of one
    bool pontilhado_ = false;
    bool contornoAberto_ = false;
    bool textoAberto_ = false;
    bool linhaConhecida_ = false; // the text matrix is upright and starts at inicioDaLinha_
    QPointF inicioDaLinha_;
};

} // namespace

const char* NomeDaFontePdf(const FontSpec& font) {
    if (font.family == FontFamily::Serif) return font.bold ? "Times-Bold" : "Times-Roman";
    return font.bold ? "Helvetica-Bold" : "Helvetica";
}

int IndiceDaFontePdf(const FontSpec& font) {
    return (font.family == FontFamily::Serif ? 0 : 2) + (font.bold ? 1 : 0);
}

void NumeroPdf(std::string& out, double valor) {
    if (foraDaPagina(valor)) {
        out += numeroGeral(valor);
        return;
    }
    char buffer[24];
    out.append(buffer, numeroEm(buffer, valor));
}

ConteudoPdf ConteudoDaPagina(const Page& page, int imagensAntes, std::string buffer) {
    Conteudo conteudo(page.size.height(), imagensAntes, std::move(buffer));
    for (const auto& band : page.bands)
        for (const auto& element : band.elements)
            std::visit(conteudo, element);
    return conteudo.terminar();
}

} // namespace gondar::danfe
