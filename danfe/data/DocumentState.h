#pragma once
// The state of a document as the DANFe shows it, from its protocol status and emission form.
#include "nfe/model/NFe.h"

namespace gondar::danfe {

enum class EstadoDocumento {
    Autorizado,
    Cancelado,
    Denegado,
    NaoEnviado,               // no protocol, normal or SCAN emission
    ContingenciaSemProtocolo, // no protocol, any other emission form
    Outro,
};

EstadoDocumento EstadoDoDocumento(const nfe::TNFe& nfe);

} // namespace gondar::danfe
