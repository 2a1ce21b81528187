#pragma once
// A seeded workspace in the temporary folder and a table of many rows, shared by the store benchmarks.
#include "store/ProductStore.h"
#include "store/workspace/Workspace.h"

#include <filesystem>
#include <string>

namespace gondar::bench {

inline std::filesystem::path freshWorkspace(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    store::Workspace(folder).extrairDB();
    return folder;
}

// One transaction: the rows are the data being measured, not their insertion.
inline void fill(store::ProductStore& store, int rows) {
    store.execute("BEGIN");
    for (int i = 0; i < rows; ++i)
        store.execute("INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pUND, pNF, pVunitario, pVtotal, pMapa, "
                      "pCFOP, pNCM, nInfCpl) VALUES (?, ?, ?, ?, 'UN', '12345', ?, ?, '0042', '5102', '10063021', ?)",
                      {std::to_string(i), "PRODUTO DE TESTE/NUMERO " + std::to_string(i), "7891234567895",
                       static_cast<double>(i % 50) + 0.5, 2.75, 12.0, "Palete: 42 LACRE: 9"});
    store.execute("COMMIT");
}

} // namespace gondar::bench
