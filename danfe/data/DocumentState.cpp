/*
 * Maps the protocol status to a display state. A positive status decides alone; the emission form
 * counts only when there is none.
 */
#include "danfe/data/DocumentState.h"

namespace gondar::danfe {

EstadoDocumento EstadoDoDocumento(const nfe::TNFe& nfe) {
    switch (const int cStat = nfe.procNFe.cStat; cStat) {
    case 100:
        return EstadoDocumento::Autorizado;
    case 101:
    case 135:
    case 151:
    case 155:
        return EstadoDocumento::Cancelado;
    case 110:
    case 205:
    case 301:
    case 302:
        return EstadoDocumento::Denegado;
    default:
        // A positive code not listed above, 204 for instance, ends here whatever the emission
        // form.
        if (cStat > 0) return EstadoDocumento::Outro;
        const auto tpEmis = nfe.ide.tpEmis;
        return tpEmis == nfe::TTipoEmissao::teNormal || tpEmis == nfe::TTipoEmissao::teSCAN
                   ? EstadoDocumento::NaoEnviado
                   : EstadoDocumento::ContingenciaSemProtocolo;
    }
}

} // namespace gondar::danfe
