/*
 * Picks the form's remaining texts directly from the document, the settings or the page number,
 * with no formatting; page numbers below 1 count as the first page.
 */
#include "danfe/data/OtherTexts.h"

namespace gondar::danfe {

std::string TextoReservadoFisco(const nfe::TNFe& nfe) {
    return nfe.procNFe.xMsg;
}

bool ExibeMarcaHomologacao(const nfe::TNFe& nfe) {
    return nfe.ide.tpAmb == nfe::TTipoAmbiente::taHomologacao;
}

std::string TituloItens(int pagina) {
    return pagina <= 1 ? kTituloItensPrimeiraPagina : kTituloItensContinuacao;
}

std::string RodapeSistema(const RendererSettings& settings) {
    return settings.Sistema;
}

} // namespace gondar::danfe
