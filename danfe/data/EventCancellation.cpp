/*
 * Searches for a cancellation event and, when one is found, returns a copy of the invoice with the
 * event's data in its protocol. The invoice passed in stays unchanged.
 */
#include "danfe/data/EventCancellation.h"

#include "danfe/data/DocumentState.h"
#include "nfe/event/CancellationEvents.h"
#include "nfe/key/KeyCharacters.h"
#include "nfe/reader/FieldConversion.h"

#include <exception>

namespace gondar::danfe {

namespace {

// Must remain one of the codes EstadoDoDocumento maps to Cancelado, or the copy would not print as
// cancelled.
constexpr int kCancelamentoHomologado = 135;

nfe::TDateTime registro(const std::string& texto) {
    try {
        return nfe::dateTimeField(texto);
    } catch (const std::exception&) {
        return 0; // an unreadable date leaves the protocol without one rather than the DANFe unprinted
    }
}

} // namespace

std::optional<nfe::TNFe> CanceladaPorEvento(const nfe::NotaFiscal& nota) {
    // Comes before the search so that a cancellation already in the protocol keeps its own number
    // and date.
    if (EstadoDoDocumento(nota.NFe) == EstadoDocumento::Cancelado) return std::nullopt;
    const auto evento = nfe::cancellationNear(nota.NomeArq, nfe::accessKeyIn(nota.NFe.infNFe.Id));
    if (!evento) return std::nullopt;
    nfe::TNFe cancelada = nota.NFe;
    cancelada.procNFe.cStat = kCancelamentoHomologado;
    cancelada.procNFe.nProt = evento->protocol;
    cancelada.procNFe.dhRecbto = registro(evento->registered);
    return cancelada;
}

} // namespace gondar::danfe
