#pragma once
// What the import and search benchmarks share: a view that records nothing and keeps the rows, a workspace with
// its staging folder, the searched table, the genuine samples to stage.
#include "BenchWorkspace.h"
#include "app/shell/View.h"
#include "nfe/model/NotasFiscais.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gondar::bench {

// Records nothing and answers the import's questions: keep the rows, no complementary information.
class SilentView : public app::View {
public:
    std::string text(std::string_view c) const override {
        return texts.count(std::string(c)) ? texts.at(std::string(c)) : "";
    }
    void setText(std::string_view c, std::string_view t) override { texts[std::string(c)] = t; }
    bool isChecked(std::string_view) const override { return false; }
    void setChecked(std::string_view, bool) override {}
    int selectedIndex(std::string_view) const override { return -1; }
    void setVisible(std::string_view, bool) override {}
    void setFontColor(std::string_view, app::Rgb) override {}
    std::vector<std::string> items(std::string_view) const override { return {}; }
    void setItems(std::string_view, const std::vector<std::string>&) override {}
    void setWindowEnabled(bool) override {}
    void setWaitCursor(bool) override {}
    void closeWindow() override {}
    void information(std::string_view) override {}
    app::Answer ask(std::string_view m, app::Question) override {
        return m == "Deseja manter os dados atuais?" ? app::Answer::Yes : app::Answer::No;
    }
    std::string input(std::string_view, std::string_view, std::string_view d) override { return std::string(d); }
    void showError(std::string_view) override {}
    std::optional<std::vector<std::string>> openFiles(const app::OpenFileRequest&) override { return {}; }
    std::optional<std::string> saveFile(const app::SaveFileRequest&) override { return {}; }
    void openUrl(std::string_view) override {}
    void log(std::string_view) override {}
    void clearLog() override {}
    void processMessages() override {}
    std::map<std::string, std::string> texts;
};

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

} // namespace gondar::bench
