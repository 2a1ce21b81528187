#include "web/text/AnswerJson.h"

#include "web/text/AnswerText.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gondar::web {

std::size_t jsonNestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character, a quote included, is part of the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

void requireShallowJson(std::string_view answer, std::string_view service) {
    if (jsonNestingDepth(answer, kMaxAnswerDepth) > kMaxAnswerDepth)
        throw std::runtime_error("A resposta do serviço de " + std::string(service) +
                                 " foi recusada: tem listas ou objetos JSON aninhados em mais de " +
                                 std::to_string(kMaxAnswerDepth) + " níveis");
}

nlohmann::ordered_json answerJson(std::string_view answer, std::string_view service) {
    requireShallowJson(answer, service);
    // The parser keeps its own stack of open values, and the check above bounds it and everything that walks
    // the result.
    try {
        return nlohmann::ordered_json::parse(answer);
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("A resposta do serviço de " + std::string(service) +
                                 " não é JSON: " + answerExcerpt(answer, 200));
    }
}

} // namespace gondar::web
