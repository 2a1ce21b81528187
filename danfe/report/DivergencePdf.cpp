#include "danfe/report/DivergencePdf.h"

#include "danfe/data/NumberFormat.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PageGeometry.h"
#include "danfe/output/PdfModelWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace gondar::danfe {
namespace {

constexpr double kMargem = 30;
constexpr double kLinha = 12;
constexpr double kRodape = 24;

struct Coluna {
    const char* titulo;
    double largura;
    HAlign alinhamento;
};

constexpr std::array<Coluna, 9> kColunas = {{{"SITUAÇÃO", 50, HAlign::Left},
                                             {"CÓDIGO", 64, HAlign::Left},
                                             {"DESCRIÇÃO", 0, HAlign::Left}, // the rest of the width
                                             {"EAN", 76, HAlign::Left},
                                             {"QTD NF", 54, HAlign::Right},
                                             {"QTD CONTADA", 58, HAlign::Right},
                                             {"DIFERENÇA", 54, HAlign::Right},
                                             {"VALOR UNIT.", 62, HAlign::Right},
                                             {"VALOR DIF.", 68, HAlign::Right}}};

// A quantity with the decimals it has, up to four, and thousands dots.
std::string quantidade(double valor) {
    char texto[32];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    const std::string_view curto(texto, static_cast<std::size_t>(fim - texto));
    const auto ponto = curto.find('.');
    const auto casas = ponto == std::string_view::npos ? 0 : std::min<std::size_t>(curto.size() - ponto - 1, 4);
    return FormatarValorBr(valor, casas == 0 ? ",0" : MascaraCasas(static_cast<int>(casas)));
}

std::string dinheiro(double valor) {
    return FormatarValorBr(valor, ",0.00");
}

// A text that does not fit its width: a number shrinks until it does, a description is cut with an ellipsis.
TextElement celula(const QRectF& caixa, std::string texto, HAlign alinhamento, bool negrito = false) {
    FontSpec fonte = fontes::Sans(7.5, negrito);
    const double largura = caixa.width() - 4;
    if (alinhamento == HAlign::Right) {
        while (fonte.size > 4 && LarguraTexto(fonte, texto) > largura)
            fonte.size -= 0.25;
    } else if (LarguraTexto(fonte, texto) > largura) {
        // The longest start that fits with the ellipsis, found by halving: long descriptions are common.
        const QString inteiro = QString::fromStdString(texto);
        qsizetype cabe = 0, naoCabe = inteiro.size();
        while (naoCabe - cabe > 1) {
            const qsizetype meio = (cabe + naoCabe) / 2;
            (LarguraTexto(fonte, inteiro.left(meio) + "…") <= largura ? cabe : naoCabe) = meio;
        }
        texto = (inteiro.left(cabe) + "…").toStdString();
    }
    TextElement elemento;
    elemento.box = caixa.adjusted(2, 0, -2, 0);
    elemento.font = fonte;
    elemento.halign = alinhamento;
    elemento.valign = VAlign::Center;
    elemento.lines = {texto};
    elemento.clip = true;
    return elemento;
}

void adicionar(PlacedBand& banda, Element elemento) {
    banda.elements.push_back(std::move(elemento));
}

class Paginador {
public:
    explicit Paginador(std::string geradoEm) : geradoEm_(std::move(geradoEm)) {
        const double util = TamanhoPaginaA4().width() - 2 * kMargem;
        double fixas = 0;
        for (const auto& c : kColunas)
            fixas += c.largura;
        larguraDescricao_ = util - fixas;
    }

    void secao(const store::InvoiceDivergences& nota) {
        garantir(4 * kLinha);
        faixa("NF " + nota.invoice, true, kCinzaTitulo);
        cabecalhoColunas();
        for (const auto& linha : nota.rows) {
            if (garantir(kLinha)) cabecalhoColunas();
            linhaDe(linha);
        }
        garantir(kLinha);
        faixa(totais("TOTAL NF " + nota.invoice, nota.totals), true, kBranco);
        y_ += kLinha / 2;
    }

    void total(const store::DivergenceTotals& geral) {
        garantir(kLinha * 2);
        faixa(totais("TOTAL GERAL", geral), true, kCinzaTitulo);
    }

    std::vector<Page> paginas() {
        if (paginas_.empty()) novaPagina();
        for (auto& pagina : paginas_) {
            pagina.count = static_cast<int>(paginas_.size());
            const double base = pagina.size.height() - kMargem;
            PlacedBand rodape{"rodape", BandKind::Footer, base - kRodape / 2, kRodape / 2, {}};
            adicionar(rodape, celula({kMargem, base - kRodape / 2, larguraUtil(), kRodape / 2},
                                     "fl. " + std::to_string(pagina.number) + "/" + std::to_string(pagina.count),
                                     HAlign::Right));
            pagina.bands.push_back(std::move(rodape));
        }
        return std::move(paginas_);
    }

private:
    double larguraUtil() const { return TamanhoPaginaA4().width() - 2 * kMargem; }

    // Starts a new page when `altura` does not fit on this one; true when it did.
    bool garantir(double altura) {
        if (!paginas_.empty() && y_ + altura <= TamanhoPaginaA4().height() - kMargem - kRodape) return false;
        novaPagina();
        return true;
    }

    void novaPagina() {
        Page pagina;
        pagina.size = TamanhoPaginaA4();
        pagina.number = static_cast<int>(paginas_.size()) + 1;
        PlacedBand titulo{"titulo", BandKind::Header, kMargem, 34, {}};
        TextElement texto;
        texto.box = {kMargem, kMargem, larguraUtil(), 18};
        texto.font = fontes::Sans(13, true);
        texto.lines = {"RELATÓRIO DE DIVERGÊNCIAS DA CONFERÊNCIA"};
        adicionar(titulo, texto);
        texto.box = {kMargem, kMargem + 18, larguraUtil(), 12};
        texto.font = fontes::Sans(8);
        texto.lines = {"Itens em falta, em sobra e que não vieram, por nota fiscal. Gerado em " + geradoEm_};
        adicionar(titulo, texto);
        adicionar(titulo, LineElement{{kMargem, kMargem + 33}, {kMargem + larguraUtil(), kMargem + 33}, 1});
        pagina.bands.push_back(std::move(titulo));
        paginas_.push_back(std::move(pagina));
        y_ = kMargem + 40;
    }

    PlacedBand& banda(const char* nome, BandKind tipo) {
        auto& bandas = paginas_.back().bands;
        bandas.push_back({nome, tipo, y_, kLinha, {}});
        return bandas.back();
    }

    void faixa(const std::string& texto, bool negrito, Rgb fundo) {
        auto& b = banda("faixa", BandKind::Summary);
        const QRectF caixa(kMargem, y_, larguraUtil(), kLinha);
        adicionar(b, BoxElement{caixa, 0.5, fundo != kBranco, fundo});
        adicionar(b, celula(caixa, texto, HAlign::Left, negrito));
        y_ += kLinha;
    }

    void cabecalhoColunas() {
        auto& b = banda("colunas", BandKind::ColumnHeader);
        double x = kMargem;
        for (const auto& c : kColunas) {
            const double largura = c.largura > 0 ? c.largura : larguraDescricao_;
            const QRectF caixa(x, y_, largura, kLinha);
            adicionar(b, BoxElement{caixa, 0.5, true, kCinzaLinha});
            adicionar(b, celula(caixa, c.titulo, c.alinhamento, true));
            x += largura;
        }
        y_ += kLinha;
    }

    void linhaDe(const store::DivergentRow& linha) {
        const std::array<std::string, 9> textos = {store::divergenceName(linha.kind),
                                                   linha.code,
                                                   linha.description,
                                                   linha.ean,
                                                   quantidade(linha.invoiced),
                                                   quantidade(linha.counted),
                                                   quantidade(linha.difference()),
                                                   dinheiro(linha.unitPrice),
                                                   dinheiro(linha.differenceValue())};
        auto& b = banda("linha", BandKind::Detail);
        double x = kMargem;
        for (std::size_t i = 0; i < kColunas.size(); ++i) {
            const double largura = kColunas[i].largura > 0 ? kColunas[i].largura : larguraDescricao_;
            const QRectF caixa(x, y_, largura, kLinha);
            adicionar(b, BoxElement{caixa, 0.5, false, kBranco});
            adicionar(b, celula(caixa, textos[i], kColunas[i].alinhamento));
            x += largura;
        }
        y_ += kLinha;
    }

    static std::string totais(const std::string& rotulo, const store::DivergenceTotals& s) {
        return rotulo + ": " + std::to_string(s.items) + (s.items == 1 ? " item" : " itens") + "   valor NF " +
               dinheiro(s.invoicedValue) + "   valor contado " + dinheiro(s.countedValue) + "   diferença " +
               dinheiro(s.difference());
    }

    std::string geradoEm_;
    double larguraDescricao_ = 0;
    double y_ = 0;
    std::vector<Page> paginas_;
};

} // namespace

std::vector<Page> PaginasDivergencias(const store::DivergenceReport& report, const std::string& geradoEm) {
    Paginador paginador(geradoEm);
    for (const auto& nota : report.invoices)
        paginador.secao(nota);
    paginador.total(report.overall);
    return paginador.paginas();
}

void GravarDivergenciasPdf(const store::DivergenceReport& report, const std::string& geradoEm,
                           const std::filesystem::path& arquivo) {
    InformacoesPdf info;
    info.titulo = "Relatório de divergências";
    info.palavrasChave = "Divergências, Conferência";
    GravarPdfDoModelo(PaginasDivergencias(report, geradoEm), arquivo, info);
}

} // namespace gondar::danfe
