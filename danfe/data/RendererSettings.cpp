#include "danfe/data/RendererSettings.h"

namespace gondar::danfe {

std::string SeparadorDetalhamentos(const RendererSettings& settings) {
    return settings.QuebraLinhaEmDetalhamentos ? "\r\n" : " - ";
}

} // namespace gondar::danfe
