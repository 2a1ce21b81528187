#pragma once
// The page flow: places prepared bands on pages the way a banded report prints them.
#include "danfe/layout/Band.h"
#include "danfe/layout/PageModel.h"

#include <QRectF>
#include <QSizeF>

#include <string>
#include <vector>

namespace gondar::danfe {

struct BandasDoDocumento {
    Band recibo;                    // page 1, top
    Band divisao;                   // page 1, under the stub
    Band emitente;                  // every page
    std::vector<Band> titulos;      // once, page 1
    std::vector<Band> avisos;       // column headers before the items heading, every page
    Band cabecalhoItens;            // items heading of page 1
    Band cabecalhoItensContinuacao; // items heading of later pages
    bool temItens = false;
    std::vector<Band> itens;              // detail rows
    std::vector<std::string> continuacao; // wrapped continuation text; empty when none
    bool continuacaoNaPrimeiraPagina = true;
    std::vector<Band> rodapes; // page 1, stacked up from the bottom margin in this order
    std::string marcaEstado;   // the state written across the item area of every page; empty when none
};

// The pages, numbered within the document; the emitter band of each carries "fl. n/m".
std::vector<Page> FluxoDePaginas(const BandasDoDocumento& bandas, const QRectF& areaImprimivel, const QSizeF& pagina);

} // namespace gondar::danfe
