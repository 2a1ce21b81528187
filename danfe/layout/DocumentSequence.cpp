/*
 * Lays out documents one at a time and joins their pages into one list, each page stamped with its
 * document's position. When CanceladaPorEvento returns a document for a note, that one is laid out
 * instead of the note's own NFe.
 */
#include "danfe/layout/DocumentSequence.h"

#include "danfe/data/EventCancellation.h"
#include "danfe/layout/PortraitLayout.h"

namespace gondar::danfe {

namespace {

void acrescentar(std::vector<Page>& sequencia, std::vector<Page> paginas, int documento) {
    for (auto& page : paginas) {
        page.documentIndex = documento;
        sequencia.push_back(std::move(page));
    }
}

} // namespace

std::vector<Page> MontarSequencia(const nfe::TNotasFiscais& notas, const RendererSettings& settings,
                                  const nfe::TNFe* somente) {
    std::vector<Page> sequencia;
    int documento = 0;
    for (const auto& nota : notas) {
        if (somente == nullptr || somente == &nota.NFe) {
            const auto cancelada = CanceladaPorEvento(nota);
            acrescentar(sequencia, LayoutRetrato(cancelada ? *cancelada : nota.NFe, settings), documento);
        }
        // Skipped documents count too, so a lone third document keeps index 2.
        ++documento;
    }
    // The match above is by address, so a document from outside the collection lands here and gets
    // index 0.
    if (somente != nullptr && sequencia.empty()) acrescentar(sequencia, LayoutRetrato(*somente, settings), 0);
    return sequencia;
}

} // namespace gondar::danfe
