#pragma once
// A genuine NF-e turned into one from an issuer with an alphanumeric CNPJ: the emitter's CNPJ becomes the Receita
// Federal's published example and the key its issuer part, with the check digit worked out apart from the code
// (see tests/nfe/AlphanumericCnpjTest.cpp). Everything else, the protocol included, stays as issued.
#include "TestData.h"

#include <fstream>
#include <iterator>
#include <string>

namespace gondar::testing {

inline constexpr const char* kAlphanumericCnpj = "12ABC34501DE35";
inline constexpr const char* kAlphanumericKey = "35180812ABC34501DE35550010000476491552806940";

inline std::string replacedEverywhere(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The rewritten document, or empty when the genuine samples are absent.
inline std::string alphanumericSampleText() {
    std::ifstream in(sampleNfeDir() / "nfelib_nfeproc_sp_16items.xml", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    text = replacedEverywhere(text, "35180834128745000152550010000476491552806942", kAlphanumericKey);
    return replacedEverywhere(text, "<CNPJ>34128745000152</CNPJ>", std::string("<CNPJ>") + kAlphanumericCnpj + "</CNPJ>");
}

} // namespace gondar::testing
