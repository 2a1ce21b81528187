#pragma once
// The text of the INFORMAÇÕES COMPLEMENTARES area (what does not fit there continues after the items).
#include "danfe/data/RendererSettings.h"
#include "nfe/model/NFe.h"

#include <string>

namespace gondar::danfe {

// The ten parts below, in order, with every ";" turned into a line break.
std::string ManterInformacoesDadosAdicionais(const nfe::TNFe& nfe, const RendererSettings& settings);

// The parts, before the ";" are turned into line breaks.
std::string ManterProtocolo(const nfe::TNFe& nfe);
std::string ManterSuframa(const nfe::TNFe& nfe);
std::string ManterPagamentos(const nfe::TNFe& nfe, const RendererSettings& settings);
std::string ManterInfAdFisco(const nfe::TNFe& nfe);
std::string ManterObsFisco(const nfe::TNFe& nfe);
std::string ManterProcreferenciado(const nfe::TNFe& nfe);
std::string ManterInfContr(const nfe::TNFe& nfe, const RendererSettings& settings);
std::string ManterInfCompl(const nfe::TNFe& nfe);
std::string ManterContingencia(const nfe::TNFe& nfe, const QLocale& locale);

// The origin of a process reference ("JUSTIÇA FEDERAL").
std::string TextoOrigemProcesso(nfe::TIndicadorProcesso indProc);

} // namespace gondar::danfe
