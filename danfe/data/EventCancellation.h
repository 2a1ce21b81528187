#pragma once
// An invoice cancelled only by an event beside it: its DANFe shows the cancelled state with the event's protocol.
#include "nfe/model/NotasFiscais.h"

#include <optional>

namespace gondar::danfe {

// The document of `nota` as cancelled when its file, or another XML file of its folder, holds an accepted
// cancellation event for its key and its own protocol does not already say so; nothing otherwise.
std::optional<nfe::TNFe> CanceladaPorEvento(const nfe::NotaFiscal& nota);

} // namespace gondar::danfe
