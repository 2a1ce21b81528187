/*
 * Settles which locale formats the texts and what separates detail lines; only the C locale is
 * replaced, any other comes back unchanged.
 */
#include "danfe/data/RendererSettings.h"

namespace gondar::danfe {

QLocale LocalidadeDosTextos(const QLocale& pedida) {
    if (pedida.language() == QLocale::C) return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return pedida;
}

std::string SeparadorDetalhamentos(const RendererSettings& settings) {
    return settings.QuebraLinhaEmDetalhamentos ? "\r\n" : " - ";
}

} // namespace gondar::danfe
