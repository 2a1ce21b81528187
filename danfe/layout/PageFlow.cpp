/*
 * Lays prepared bands onto pages from top to bottom and opens a new page when the next band does
 * not fit. FluxoDePaginas runs one Fluxo once, whose steps share the last page, the cursor y_ and
 * the lower limit limite_. Titles go first, then column headings, item rows and the continuation
 * text; the two "Concluidos" flags tell a new page which headings to repeat. Footers, the state
 * mark and the sheet numbers are added to the finished pages, because the page count is known only
 * then.
 */
#include "danfe/layout/PageFlow.h"

#include "danfe/layout/Bands.h"
#include "danfe/layout/PageGeometry.h"

#include <algorithm>

namespace gondar::danfe {

namespace {

class Fluxo {
public:
    Fluxo(const BandasDoDocumento& bandas, const QRectF& area, const QSizeF& pagina)
        : bandas_(bandas), area_(area), pagina_(pagina) {}

    std::vector<Page> executar() {
        novaPagina();
        for (const auto& titulo : bandas_.titulos)
            colocarComQuebra(titulo);
        titulosConcluidos_ = true;
        colocarCabecalhosDepoisDosTitulos();
        for (const auto& item : bandas_.itens)
            colocarComQuebra(item);
        itensConcluidos_ = true;
        colocarContinuacao();
        colocarRodapes();
        marcarEstado();
        numerarPaginas();
        // The move is explicit because a returned member is not moved by itself; it leaves the
        // object spent, so executar serves for one run.
        return std::move(paginas_);
    }

private:
    bool primeiraPagina() const { return paginas_.size() == 1; }
    bool cabe(double altura) const { return y_ + altura <= limite_ + kFolgaDeMedida; }

    // Headers and content both pass through here, so temConteudo_ is left alone; callers that
    // place content set it themselves.
    void colocar(const Band& band) {
        paginas_.back().bands.push_back(Posicionar(band, area_.left(), y_));
        y_ += band.height;
    }

    void novaPagina() {
        Page page;
        page.size = pagina_;
        paginas_.push_back(std::move(page));
        y_ = area_.top();
        // The footers are reserved on page 1 only, so its flow stops where they begin. The page
        // must already be in paginas_ here, since primeiraPagina counts the pages.
        limite_ = area_.bottom() - (primeiraPagina() ? somaDasAlturas(bandas_.rodapes) : 0.0);
        if (primeiraPagina()) {
            colocar(bandas_.recibo);
            colocar(bandas_.divisao);
        }
        colocar(bandas_.emitente);
        // While titles are still being placed, an overflow page gets the emitter band alone; the
        // column headings follow the last title.
        if (titulosConcluidos_) colocarCabecalhosDeColuna();
        temConteudo_ = false;
    }

    void colocarCabecalhosDeColuna() {
        for (const auto& aviso : bandas_.avisos)
            colocar(aviso);
        // A page that only continues the additional information has no item to head.
        if (primeiraPagina())
            colocar(bandas_.cabecalhoItens);
        else if (bandas_.temItens && !itensConcluidos_)
            colocar(bandas_.cabecalhoItensContinuacao);
        temConteudo_ = false;
    }

    // A band that does not fit goes to a new page, unless this page holds nothing but its headers and a new page
    // would not hold it either.
    void colocarComQuebra(const Band& band) {
        // With limite_ at 1000 and y_ at 960, a band 60 high would end at 1020 and so goes to a
        // new page. A band taller than even a new page can hold is placed under the bare headers,
        // as a further break would gain nothing.
        if (!cabe(band.height) && (temConteudo_ || band.height <= espacoDePaginaNova() + kFolgaDeMedida)) novaPagina();
        colocar(band);
        temConteudo_ = true;
    }

    // The notices print where they fit; the items heading only where at least the first item row fits under it,
    // else a new page brings all column headers again.
    void colocarCabecalhosDepoisDosTitulos() {
        for (const auto& aviso : bandas_.avisos)
            if (cabe(aviso.height)) colocar(aviso);
        // Without items the heading needs room only for itself.
        const double primeiroItem = bandas_.itens.empty() ? 0.0 : bandas_.itens.front().height;
        if (cabe(bandas_.cabecalhoItens.height + primeiroItem))
            colocar(bandas_.cabecalhoItens);
        else
            novaPagina();
        temConteudo_ = false;
    }

    // The room a new page leaves below its headers.
    double espacoDePaginaNova() const {
        // Footers are not subtracted, because a page opened from here on is at least the second
        // one.
        double cabecalhos = bandas_.emitente.height + somaDasAlturas(bandas_.avisos);
        if (bandas_.temItens && !itensConcluidos_) cabecalhos += bandas_.cabecalhoItensContinuacao.height;
        return area_.height() - cabecalhos;
    }

    std::size_t linhasDeContinuacaoQueCabem(double espaco) const {
        std::size_t n = 0;
        // Tests the height of n + 1 lines before counting that line, so n stops at the largest
        // block that fits.
        while (n < bandas_.continuacao.size() && AlturaContinuacao(static_cast<int>(n + 1)) <= espaco + kFolgaDeMedida)
            ++n;
        return n;
    }

    // Whole after the last item when it fits there, else on the next page; a text longer than a page goes on over
    // as many pages as it needs.
    void colocarContinuacao() {
        if (bandas_.continuacao.empty()) return;
        // With the setting off, the text leaves page 1 even if it would fit. itensConcluidos_ is
        // already true, so the new page carries no items heading.
        if (primeiraPagina() && !bandas_.continuacaoNaPrimeiraPagina) novaPagina();
        std::vector<std::string> resto = bandas_.continuacao;
        while (!resto.empty()) {
            const double altura = AlturaContinuacao(static_cast<int>(resto.size()));
            // Breaks early only if the whole remainder fits on a new page; a longer text first
            // fills the room left here.
            if (!cabe(altura) && altura <= espacoDePaginaNova() + kFolgaDeMedida) novaPagina();
            if (cabe(altura)) {
                colocar(ContinuacaoInformacoes(resto));
                temConteudo_ = true;
                return;
            }
            // The count runs over the full text, so it is capped by the lines still to be placed.
            auto n = std::min(resto.size(), linhasDeContinuacaoQueCabem(limite_ - y_));
            // This keeps the loop ending: a pass either places a line or opens a page, and a page
            // without content takes at least one line.
            if (n == 0 && !temConteudo_) n = 1; // a fresh page always takes a line
            if (n > 0) {
                colocar(ContinuacaoInformacoes({resto.begin(), resto.begin() + static_cast<std::ptrdiff_t>(n)}));
                resto.erase(resto.begin(), resto.begin() + static_cast<std::ptrdiff_t>(n));
                temConteudo_ = true;
            }
            if (!resto.empty()) novaPagina();
        }
    }

    void colocarRodapes() {
        // With the bottom at 1000 and footers of 40 and 100, the first starts at 860 and the
        // second at 900. The top of the first equals limite_ of page 1.
        double y = area_.bottom() - somaDasAlturas(bandas_.rodapes);
        for (const auto& rodape : bandas_.rodapes) {
            paginas_.front().bands.push_back(Posicionar(rodape, area_.left(), y));
            y += rodape.height;
        }
    }

    // Under the item rows, so that their values stay on top: the rows' shading moves below the mark.
    void marcarEstado() {
        if (bandas_.marcaEstado.empty()) return;
        for (std::size_t i = 0; i < paginas_.size(); ++i) {
            auto& faixas = paginas_[i].bands;
            // The heading is matched by the name of page 1's heading; a page with no band of that
            // name gets no mark.
            auto cabecalho = std::find_if(faixas.begin(), faixas.end(), [this](const PlacedBand& b) {
                return b.name == bandas_.cabecalhoItens.name;
            });
            if (cabecalho == faixas.end()) continue;
            const double topo = cabecalho->top + cabecalho->height;
            const double fundo = area_.bottom() - (i == 0 ? somaDasAlturas(bandas_.rodapes) : 0.0);
            auto marca =
                Posicionar(MarcaDeEstado(bandas_.marcaEstado, kLarguraQuadro, fundo - topo), area_.left(), topo);
            std::vector<Element> sombras;
            // The shading is collected before the mark is inserted, since the insertion may
            // reallocate the bands and invalidate the iterator to the heading.
            for (auto& faixa : faixas)
                if (faixa.kind == BandKind::Detail) moverSombras(faixa, sombras);
            // Elements are drawn in order, so putting the shading first gives shading, then mark,
            // then row texts.
            marca.elements.insert(marca.elements.begin(), sombras.begin(), sombras.end());
            faixas.insert(cabecalho + 1, std::move(marca));
        }
    }

    static void moverSombras(PlacedBand& faixa, std::vector<Element>& destino) {
        // Only filled boxes without an outline count as shading; an outlined box stays with its
        // row.
        auto sombra = [](const Element& e) {
            const auto* box = std::get_if<BoxElement>(&e);
            return box != nullptr && box->filled && box->pen <= 0.0;
        };
        for (const auto& e : faixa.elements)
            if (sombra(e)) destino.push_back(e);
        std::erase_if(faixa.elements, sombra);
    }

    void numerarPaginas() {
        const int total = static_cast<int>(paginas_.size());
        for (int i = 0; i < total; ++i) {
            Page& page = paginas_[static_cast<std::size_t>(i)];
            page.number = i + 1;
            page.count = total;
            auto emitente = std::find_if(page.bands.begin(), page.bands.end(),
                                         [this](const PlacedBand& b) { return b.name == bandas_.emitente.name; });
            if (emitente == page.bands.end()) continue;
            // Placed at the emitter band's own top, so that the number's elements get page
            // coordinates before they join that band.
            const auto folha = Posicionar(NumeroDaFolha(i + 1, total), area_.left(), emitente->top);
            emitente->elements.insert(emitente->elements.end(), folha.elements.begin(), folha.elements.end());
        }
    }

    // Held by reference, so the bands must outlive the run.
    const BandasDoDocumento& bandas_;
    QRectF area_;
    QSizeF pagina_;
    std::vector<Page> paginas_;
    double y_ = 0.0;
    double limite_ = 0.0;
    bool titulosConcluidos_ = false;
    bool itensConcluidos_ = false;
    bool temConteudo_ = false;
};

} // namespace

std::vector<Page> FluxoDePaginas(const BandasDoDocumento& bandas, const QRectF& areaImprimivel, const QSizeF& pagina) {
    return Fluxo(bandas, areaImprimivel, pagina).executar();
}

} // namespace gondar::danfe
