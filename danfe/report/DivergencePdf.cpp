#include "danfe/report/DivergencePdf.h"

#include "danfe/data/NumberFormat.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PageGeometry.h"
#include "danfe/output/PdfModelWriter.h"
#include "nfe/text/Cp1252.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

namespace gondar::danfe {
namespace {

constexpr double kMargem = 30;
constexpr double kLinha = 12;
constexpr double kRodape = 24;
constexpr std::string_view kReticencias = "…";

struct Coluna {
    const char* titulo;
    double largura;
    HAlign alinhamento;
};

// Every value a total adds has its column, so the rows of a page add up to the sums printed under them.
constexpr std::array<Coluna, 11> kColunas = {{{"SITUAÇÃO", 72, HAlign::Left},
                                              {"CÓDIGO", 56, HAlign::Left},
                                              {"DESCRIÇÃO", 0, HAlign::Left}, // the rest of the width
                                              {"EAN", 70, HAlign::Left},
                                              {"QTD NF", 48, HAlign::Right},
                                              {"QTD CONT.", 48, HAlign::Right},
                                              {"DIFERENÇA", 48, HAlign::Right},
                                              {"VALOR UNIT.", 52, HAlign::Right},
                                              {"VALOR NF", 60, HAlign::Right},
                                              {"VALOR CONT.", 60, HAlign::Right},
                                              {"VALOR DIF.", 60, HAlign::Right}}};

// A quantity with the decimals it has, up to its four, and thousands dots.
std::string quantidade(std::int64_t decimosDeMilesimo) {
    const int casas = store::decimalsOf(decimosDeMilesimo, 0);
    return FormatarValorBr(ExactDecimal{decimosDeMilesimo, 4}, casas > 0 ? MascaraCasas(casas) : ",0");
}

// A unit price with two decimals, or up to four where it has them: the row multiplies out by hand.
std::string valorUnitario(std::int64_t decimosDeMilesimo) {
    return FormatarValorBr(ExactDecimal{decimosDeMilesimo, 4}, MascaraCasas(store::decimalsOf(decimosDeMilesimo, 2)));
}

std::string dinheiro(std::int64_t centavos) {
    return FormatarValorBr(ExactDecimal{centavos, 2}, ",0.00");
}

// The longest start of a text that fits the width with an ellipsis after it, found by halving over its characters:
// long descriptions are common.
std::string cortado(const FontSpec& fonte, std::string_view texto, double largura) {
    std::vector<std::size_t> inicios; // where each character starts
    for (std::size_t pos = 0; pos < texto.size(); text::decodeUtf8(texto, pos))
        inicios.push_back(pos);
    inicios.push_back(texto.size());
    const double disponivel = largura - LarguraPorAvancos(fonte, kReticencias);
    std::size_t cabe = 0, naoCabe = inicios.size() - 1;
    while (naoCabe - cabe > 1) {
        const std::size_t meio = (cabe + naoCabe) / 2;
        (LarguraPorAvancos(fonte, texto.substr(0, inicios[meio])) <= disponivel ? cabe : naoCabe) = meio;
    }
    return std::string(texto.substr(0, inicios[cabe])).append(kReticencias);
}

// What delivered pages leave behind, for the next page to fill again: the line lists of texts and the element lists
// of bands keep their memory, so a report of a hundred thousand rows allocates almost nothing per page.
class Sobras {
public:
    void recolher(Page& pagina) {
        for (auto& banda : pagina.bands) {
            for (auto& elemento : banda.elements)
                if (auto* texto = std::get_if<TextElement>(&elemento)) linhas_.push_back(std::move(texto->lines));
            banda.elements.clear();
            elementos_.push_back(std::move(banda.elements));
        }
        pagina.bands.clear();
    }

    std::vector<std::string> linhas() { return tirar(linhas_); }
    std::vector<Element> elementos() { return tirar(elementos_); }

private:
    template <typename Lista> static Lista tirar(std::vector<Lista>& pilha) {
        if (pilha.empty()) return {};
        Lista lista = std::move(pilha.back());
        pilha.pop_back();
        return lista;
    }

    std::vector<std::vector<std::string>> linhas_;
    std::vector<std::vector<Element>> elementos_;
};

// A text that does not fit its width: a number shrinks until it does, a description is cut with an ellipsis. Widths
// are those of the PDF, never less than on screen, so a text that fits needs no clipping. Built in place at the end of
// the band, in memory a delivered page left.
void celula(Sobras& sobras, PlacedBand& banda, const QRectF& caixa, std::string_view texto, HAlign alinhamento,
            bool negrito = false) {
    FontSpec fonte = fontes::Sans(7.5, negrito);
    const double largura = caixa.width() - 4;
    double medida = LarguraPorAvancos(fonte, texto);
    std::string comReticencias;
    if (alinhamento == HAlign::Right) {
        while (fonte.size > 4 && medida > largura) {
            fonte.size -= 0.25;
            medida = LarguraPorAvancos(fonte, texto);
        }
    } else if (medida > largura) {
        comReticencias = cortado(fonte, texto, largura);
        texto = comReticencias;
        medida = LarguraPorAvancos(fonte, texto);
    }
    auto& elemento = std::get<TextElement>(banda.elements.emplace_back(std::in_place_type<TextElement>));
    elemento.box = caixa.adjusted(2, 0, -2, 0);
    elemento.font = fonte;
    elemento.halign = alinhamento;
    elemento.valign = VAlign::Center;
    elemento.lines = sobras.linhas();
    elemento.lines.resize(1);
    elemento.lines.front().assign(texto);
    elemento.clip = medida > largura;
}

void adicionar(PlacedBand& banda, Element elemento) {
    banda.elements.push_back(std::move(elemento));
}

// Lays the report out page by page and hands each finished page on. A first run that only counts the pages gives the
// "fl. n/total" of the second, so no page waits for the last one.
class Paginador {
public:
    // Takes what it keeps of the page: what is left of it is written over by the next one.
    using Destino = std::function<void(Page&)>;

    // Without a destination the pages are only counted.
    Paginador(std::string geradoEm, int totalDePaginas, Destino destino)
        : geradoEm_(std::move(geradoEm)), total_(totalDePaginas), destino_(std::move(destino)) {
        const double util = TamanhoPaginaA4().width() - 2 * kMargem;
        double fixas = 0;
        for (const auto& c : kColunas)
            fixas += c.largura;
        larguraDescricao_ = util - fixas;
    }

    void relatorio(const store::DivergenceReport& report) {
        for (const auto& nota : report.invoices)
            secao(nota);
        garantir(kLinha * 2);
        faixa(totais("TOTAL GERAL", report.overall), true, kCinzaTitulo);
        lotes(report.lots);
        entregar();
    }

    int paginas() const { return numero_; }

private:
    // The labels whose lot or expiry did not match the invoice, one line each, after the sums.
    void lotes(const std::vector<store::LotDivergence>& lotes) {
        if (lotes.empty()) return;
        y_ += kLinha / 2;
        garantir(2 * kLinha);
        faixa(store::kLotSectionTitle, true, kCinzaTitulo);
        for (const auto& lote : lotes) {
            garantir(kLinha);
            faixa("NF " + lote.invoice + "   " + lote.code + " " + lote.description + "   lote " + lote.lot +
                      (lote.expiry.empty() ? "" : "  validade " + store::shownExpiry(lote.expiry)) + ": " + lote.reason,
                  false, kBranco);
        }
    }

    void secao(const store::InvoiceDivergences& nota) {
        garantir(4 * kLinha);
        faixa("NF " + nota.invoice, true, kCinzaTitulo);
        cabecalhoColunas();
        for (const auto& linha : nota.rows) {
            if (garantir(kLinha)) cabecalhoColunas();
            linhaDe(linha);
        }
        fecharGrade();
        garantir(kLinha);
        faixa(totais("TOTAL NF " + nota.invoice, nota.totals), true, kBranco);
        y_ += kLinha / 2;
    }

    bool desenha() const { return static_cast<bool>(destino_); }
    double larguraUtil() const { return TamanhoPaginaA4().width() - 2 * kMargem; }

    // Starts a new page when `altura` does not fit on this one; true when it did.
    bool garantir(double altura) {
        if (numero_ > 0 && y_ + altura <= TamanhoPaginaA4().height() - kMargem - kRodape) return false;
        fecharGrade();
        if (numero_ > 0) entregar();
        novaPagina();
        return true;
    }

    void novaPagina() {
        ++numero_;
        y_ = kMargem + 51;
        if (!desenha()) return;
        pagina_.size = TamanhoPaginaA4();
        pagina_.number = numero_;
        pagina_.count = total_;
        PlacedBand titulo{"titulo", BandKind::Header, kMargem, 45, sobras_.elementos()};
        TextElement texto;
        texto.box = {kMargem, kMargem, larguraUtil(), 18};
        texto.font = fontes::Sans(13, true);
        texto.lines = {"RELATÓRIO DE DIVERGÊNCIAS DA CONFERÊNCIA"};
        adicionar(titulo, texto);
        texto.box = {kMargem, kMargem + 18, larguraUtil(), 12};
        texto.font = fontes::Sans(8);
        texto.lines = {"Itens em falta, em sobra, que não vieram e não contados, por nota fiscal. Gerado em " +
                       geradoEm_};
        adicionar(titulo, texto);
        texto.box = {kMargem, kMargem + 30, larguraUtil(), 11};
        texto.font = fontes::Sans(7);
        texto.lines = {store::kDivergenceValuesNote};
        adicionar(titulo, texto);
        adicionar(titulo, LineElement{{kMargem, kMargem + 44}, {kMargem + larguraUtil(), kMargem + 44}, 1});
        pagina_.bands.push_back(std::move(titulo));
    }

    // The page so far, with its footer, to the destination.
    void entregar() {
        if (!desenha()) return;
        const double base = pagina_.size.height() - kMargem;
        PlacedBand rodape{"rodape", BandKind::Footer, base - kRodape / 2, kRodape / 2, sobras_.elementos()};
        celula(sobras_, rodape, {kMargem, base - kRodape / 2, larguraUtil(), kRodape / 2},
               "fl. " + std::to_string(pagina_.number) + "/" + std::to_string(pagina_.count), HAlign::Right);
        pagina_.bands.push_back(std::move(rodape));
        destino_(pagina_);
        sobras_.recolher(pagina_);
    }

    PlacedBand& banda(const char* nome, BandKind tipo) {
        pagina_.bands.push_back({nome, tipo, y_, kLinha, sobras_.elementos()});
        return pagina_.bands.back();
    }

    void faixa(const std::string& texto, bool negrito, Rgb fundo) {
        if (desenha()) {
            auto& b = banda("faixa", BandKind::Summary);
            const QRectF caixa(kMargem, y_, larguraUtil(), kLinha);
            adicionar(b, BoxElement{caixa, 0.5, fundo != kBranco, fundo});
            celula(sobras_, b, caixa, texto, HAlign::Left, negrito);
        }
        y_ += kLinha;
    }

    void linhaDe(const store::DivergentRow& linha) {
        if (!desenha()) {
            y_ += kLinha;
            return;
        }
        if (topoDaGrade_ < 0) topoDaGrade_ = y_;
        auto& b = banda("linha", BandKind::Detail);
        // A row never counted has no counted quantity; its values count it as nothing received.
        const bool contado = linha.kind != store::Divergence::NotCounted;
        const std::array<std::string, 7> numeros = {
            quantidade(linha.invoiced),     contado ? quantidade(linha.counted) : std::string(),
            quantidade(linha.difference()), valorUnitario(linha.unitPrice),
            dinheiro(linha.invoicedValue),  dinheiro(linha.countedValue),
            dinheiro(linha.differenceValue)};
        const std::array<std::string_view, kColunas.size()> textos = {store::divergenceName(linha.kind),
                                                                      linha.code,
                                                                      linha.description,
                                                                      linha.ean,
                                                                      numeros[0],
                                                                      numeros[1],
                                                                      numeros[2],
                                                                      numeros[3],
                                                                      numeros[4],
                                                                      numeros[5],
                                                                      numeros[6]};
        for (std::size_t i = 0; i < kColunas.size(); ++i)
            celula(sobras_, b, caixaDaColuna(i), textos[i], kColunas[i].alinhamento);
        y_ += kLinha;
    }

    // The frames of the rows since the column heading, drawn once for them all: the outline, the rules between the
    // columns and between the rows. The same lines as a frame per cell, in a fraction of the drawing.
    void fecharGrade() {
        if (topoDaGrade_ < 0) return;
        const double topo = topoDaGrade_;
        topoDaGrade_ = -1;
        pagina_.bands.push_back({"grade", BandKind::Detail, topo, y_ - topo, sobras_.elementos()});
        auto& b = pagina_.bands.back();
        adicionar(b, BoxElement{QRectF(kMargem, topo, larguraUtil(), y_ - topo), 0.5, false, kBranco});
        for (std::size_t i = 1; i < kColunas.size(); ++i) {
            const double x = caixaDaColuna(i).left();
            adicionar(b, LineElement{{x, topo}, {x, y_}, 0.5});
        }
        for (double y = topo + kLinha; y < y_ - kLinha / 2; y += kLinha)
            adicionar(b, LineElement{{kMargem, y}, {kMargem + larguraUtil(), y}, 0.5});
    }

    QRectF caixaDaColuna(std::size_t coluna) const {
        double x = kMargem;
        for (std::size_t i = 0; i < coluna; ++i)
            x += larguraDaColuna(i);
        return {x, y_, larguraDaColuna(coluna), kLinha};
    }

    double larguraDaColuna(std::size_t i) const {
        return kColunas[i].largura > 0 ? kColunas[i].largura : larguraDescricao_;
    }

    // The heading repeats under every invoice and on every page: laid out once at the top, then moved down.
    void cabecalhoColunas() {
        if (desenha()) {
            if (cabecalho_.elements.empty()) {
                const double y = std::exchange(y_, 0.0);
                for (std::size_t i = 0; i < kColunas.size(); ++i)
                    adicionar(cabecalho_, BoxElement{caixaDaColuna(i), 0.5, true, kCinzaLinha});
                for (std::size_t i = 0; i < kColunas.size(); ++i)
                    celula(sobras_, cabecalho_, caixaDaColuna(i), kColunas[i].titulo, kColunas[i].alinhamento, true);
                y_ = y;
            }
            auto& b = banda("colunas", BandKind::ColumnHeader);
            b.elements = cabecalho_.elements;
            for (auto& elemento : b.elements)
                std::visit([&](auto& e) { descer(e, y_); }, elemento);
        }
        y_ += kLinha;
    }

    static void descer(BoxElement& e, double y) { e.rect.translate(0, y); }
    static void descer(TextElement& e, double y) { e.box.translate(0, y); }
    template <typename Outro> static void descer(Outro&, double) {} // the heading has only frames and texts

    static std::string totais(const std::string& rotulo, const store::DivergenceTotals& s) {
        return rotulo + ": " + std::to_string(s.items) + (s.items == 1 ? " item" : " itens") + "   valor NF " +
               dinheiro(s.invoicedValue) + "   valor contado " + dinheiro(s.countedValue) + "   diferença " +
               dinheiro(s.differenceValue);
    }

    std::string geradoEm_;
    int total_ = 0;
    Destino destino_;
    double larguraDescricao_ = 0;
    double y_ = 0;
    int numero_ = 0;          // pages begun
    double topoDaGrade_ = -1; // where the rows not yet framed begin
    Page pagina_;
    PlacedBand cabecalho_; // the column heading at the top of a page
    Sobras sobras_;
};

int contarPaginas(const store::DivergenceReport& report) {
    Paginador contador("", 0, nullptr);
    contador.relatorio(report);
    return contador.paginas();
}

} // namespace

std::vector<Page> PaginasDivergencias(const store::DivergenceReport& report, const std::string& geradoEm) {
    std::vector<Page> paginas;
    Paginador(geradoEm, contarPaginas(report), [&](Page& pagina) {
        paginas.push_back(std::move(pagina));
    }).relatorio(report);
    return paginas;
}

void GravarDivergenciasPdf(const store::DivergenceReport& report, const std::string& geradoEm,
                           const std::filesystem::path& arquivo) {
    InformacoesPdf info;
    info.titulo = "Relatório de divergências";
    info.palavrasChave = "Divergências, Conferência";
    EscritorPdfDoModelo escritor(info);
    Paginador(geradoEm, contarPaginas(report), [&](Page& pagina) { escritor.adicionar(pagina); }).relatorio(report);
    escritor.gravar(arquivo);
}

} // namespace gondar::danfe
