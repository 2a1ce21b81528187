#pragma once
// Answers of hostile depth: about 100 KB of nested arrays kill a program that walks them recursively.
#include <string>

namespace gondar::testing {

inline std::string nestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The refusal of a service's answer nested deeper than any honest one.
inline std::string deepAnswerRefusal(const std::string& service) {
    return "A resposta do serviço de " + service +
           " foi recusada: tem listas ou objetos JSON aninhados em mais de 32 "
           "níveis";
}

} // namespace gondar::testing
