#pragma once
// What the import and search benchmarks share: the import's options, a workspace with its staging folder, the
// searched table, the genuine samples to stage.
#include "BenchWorkspace.h"
#include "nfe/model/NotasFiscais.h"
#include "store/import/ProductImport.h"
#include "store/platform/WorkingSet.h"
#include "store/progress/Progress.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gondar::bench {

// The import as the window runs it when the rows are kept and no complementary information is added, with the
// memory given back before and after; nothing is reported.
inline store::ImportSummary keepRowsImport(store::ProductImport& import) {
    store::NoProgress quiet;
    store::releaseWorkingSet();
    auto summary = import.run(store::fixedImportOptions(true, store::ComplementaryInfo::None), quiet);
    store::releaseWorkingSet();
    return summary;
}

// A seeded workspace with its empty staging folder.
inline std::filesystem::path freshImportWorkspace(const char* name) {
    const auto folder = freshWorkspace(name);
    std::filesystem::create_directories(folder / "xmls");
    return folder;
}

// The 100,000 rows the search keystroke benchmarks type into: eight words in turn, in one transaction.
inline void fillSearchTable(store::ProductStore& store) {
    const char* words[] = {"ARROZ", "FEIJAO", "ACUCAR", "OLEO", "CAFE", "LEITE", "SAL", "FARINHA"};
    store.execute("BEGIN");
    for (int i = 0; i < 100000; ++i)
        store.execute("INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pNF, pVunitario) VALUES (?, ?, ?, 1, ?, 2)",
                      {std::to_string(i), std::string(words[i % 8]) + " TIPO " + std::to_string(i % 97),
                       "789" + std::to_string(1000000 + i), std::to_string(i / 50)});
    store.execute("COMMIT");
}

// The genuine samples the reader takes, to stage as import files.
inline std::vector<std::filesystem::path> importableSamples() {
    std::vector<std::filesystem::path> samples;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GONDAR_TESTDATA_DIR) / "nfe")) {
        if (entry.path().extension() != ".xml") continue;
        try {
            nfe::TNotasFiscais documents;
            documents.LoadFromFile(entry.path().string());
            if (documents.Count() > 0) samples.push_back(entry.path());
        } catch (...) {
        }
    }
    return samples;
}

// `count` staged copies of the samples, each a different invoice: the access key of copy i ends in i, so the
// import stores every one of them rather than skipping the copies of one invoice.
inline void stageDistinctCopies(const std::vector<std::filesystem::path>& samples,
                                const std::filesystem::path& staging, int count) {
    std::vector<std::string> texts;
    for (const auto& sample : samples) {
        std::ifstream in(sample, std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (int i = 0; i < count; ++i) {
        std::string text = texts[static_cast<std::size_t>(i) % texts.size()];
        const auto id = text.find("Id=\"NFe");
        if (id != std::string::npos) {
            const std::string key = text.substr(id + 7, 44);
            char suffix[11];
            std::snprintf(suffix, sizeof suffix, "%010d", i);
            const std::string copy = key.substr(0, 34) + suffix;
            for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + copy.size()))
                text.replace(at, key.size(), copy);
        }
        std::ofstream(staging / (std::to_string(i) + ".xml"), std::ios::binary) << text;
    }
}

} // namespace gondar::bench
