// Staged zip files: their XML entries become staged files under their bare names, inside the staging folder only,
// never replacing a file there; a zip that breaks a limit or lies about a size is refused whole.
#include "FileBytes.h"
#include "TempWorkspace.h"
#include "ZipMaker.h"
#include "store/staging/StagedZips.h"
#include "store/staging/StagingFiles.h"
#include "store/staging/XmlSelection.h"
#include "store/workspace/Workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace gondar;
using namespace gondar::testing;
namespace fs = std::filesystem;

namespace {

// The names in a folder, links and hidden files included.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class StagedZip : public ::testing::Test {
protected:
    StagedZip() : staging(root.path() / "xmls") { fs::create_directories(staging); }
    fs::path zipOf(const std::vector<ZipEntry>& entries, const std::string& name = "pacote.zip") {
        makeZip(staging / name, entries);
        return staging / name;
    }

    TempFolder root;
    fs::path staging;
};

} // namespace

TEST_F(StagedZip, EveryXmlEntryAtAnyDepthIsStagedUnderItsBareName) {
    const std::string outside = "gondar-absoluto-" + std::to_string(std::random_device()()) + ".xml";
    const auto zip = zipOf({
        {"a/b/c/nota1.xml", "<um/>"},
        {"nota2.XML", "<dois/>"},
        {"pasta/", ""},
        {"docs/leia-me.txt", "texto"},
        {"danfe.pdf", "%PDF"},
        {"../fora.xml", "<tres/>"},
        {"a/../../fora2.xml", "<quatro/>"},
        {"/tmp/" + outside, "<cinco/>"},
        {"..\\..\\janelas.xml", "<seis/>"},
        {"link.xml", "/etc/passwd", true},
        {"__MACOSX/a/._nota1.xml", "resource fork"},
        {"._nota2.XML", "resource fork"},
    });
    const store::UnpackedZip result = store::unpackZip(zip, staging);
    EXPECT_EQ(result.written, 6);
    EXPECT_EQ(namesIn(staging), (std::set<std::string>{"pacote.zip", "nota1.xml", "nota2.XML", "fora.xml", "fora2.xml",
                                                       outside, "janelas.xml"}));
    EXPECT_EQ(fileBytes(staging / "nota1.xml"), "<um/>");
    EXPECT_EQ(fileBytes(staging / "fora.xml"), "<tres/>");
    EXPECT_EQ(namesIn(root.path()), (std::set<std::string>{"xmls"})); // nothing beside the staging folder
    EXPECT_FALSE(fs::exists(fs::path("/tmp") / outside));
    EXPECT_FALSE(fs::is_symlink(staging / "link.xml"));
}

// Entries with the same bare name, and files already staged under it, all stay: the newcomer takes a numbered name.
// A link planted under the name is neither followed nor replaced.
TEST_F(StagedZip, AnotherFileUnderTheNameIsNeverReplaced) {
    TempFolder elsewhere;
    writeBytes(elsewhere.path() / "alvo.txt", "do not touch");
    fs::create_symlink(elsewhere.path() / "alvo.txt", staging / "plantado.xml");
    fs::create_symlink(elsewhere.path() / "nao-existe.txt", staging / "pendente.xml");
    writeBytes(staging / "ja-estava.xml", "<antigo/>");
    const auto zip = zipOf({
        {"x/nota.xml", "<x/>"},
        {"y/nota.xml", "<y/>"},
        {"z/nota.xml", "<x/>"}, // the same bytes as x/nota.xml: one file
        {"plantado.xml", "<p/>"},
        {"pendente.xml", "<q/>"},
        {"ja-estava.xml", "<novo/>"},
    });
    const store::UnpackedZip result = store::unpackZip(zip, staging);
    EXPECT_EQ(result.written, 5);
    EXPECT_EQ(result.alreadyThere, 1);
    EXPECT_EQ(fileBytes(staging / "nota.xml"), "<x/>");
    EXPECT_EQ(fileBytes(staging / "nota (2).xml"), "<y/>");
    EXPECT_EQ(fileBytes(elsewhere.path() / "alvo.txt"), "do not touch");
    EXPECT_TRUE(fs::is_symlink(staging / "plantado.xml"));
    EXPECT_EQ(fileBytes(staging / "plantado (2).xml"), "<p/>");
    EXPECT_FALSE(fs::exists(elsewhere.path() / "nao-existe.txt"));
    EXPECT_EQ(fileBytes(staging / "pendente (2).xml"), "<q/>");
    EXPECT_EQ(fileBytes(staging / "ja-estava.xml"), "<antigo/>");
    EXPECT_EQ(fileBytes(staging / "ja-estava (2).xml"), "<novo/>");
    EXPECT_EQ(result.renamed.size(), 4u);

    // Staged again (the zip stays in the folder): every entry is found there already, nothing new is written.
    const auto before = namesIn(staging);
    const store::UnpackedZip again = store::unpackZip(zip, staging);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.alreadyThere, 6);
    EXPECT_EQ(namesIn(staging), before);
}

// Each refusal names the zip and leaves the folder as it was: no entry written, no temporary left.
TEST_F(StagedZip, AZipBreakingALimitOrLyingIsRefusedWhole) {
    const std::string big(64u << 20 | 1u, '\0');
    std::vector<ZipEntry> manyEntries{{"nota.xml", "<a/>"}};
    for (int i = 0; i < 10000; ++i)
        manyEntries.push_back({"outros/" + std::to_string(i) + ".txt", "x"});
    const std::string inflated(100000, 'a');
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
        store::ZipLimits limits;
    } cases[] = {
        {"grande.zip", [&](const fs::path& z) { makeZip(z, {{"nota.xml", "<a/>"}, {"enorme.xml", big}}); },
         "enorme.xml tem mais de 64 MiB descompactado", {}},
        {"grande-nao-xml.zip", [&](const fs::path& z) { makeZip(z, {{"nota.xml", "<a/>"}, {"video.bin", big}}); },
         "video.bin tem mais de 64 MiB descompactado", {}},
        {"muitos.zip", [&](const fs::path& z) { makeZip(z, manyEntries); }, "tem mais de 10000 arquivos", {}},
        {"encolhido.zip",
         [&](const fs::path& z) {
             makeZip(z, {{"bomba.xml", inflated}, {"nota.xml", "<a/>"}});
             declareFirstEntrySize(z, 10);
         },
         "o conteúdo de bomba.xml não confere com o declarado no zip", {}},
        {"inchado.zip",
         [&](const fs::path& z) {
             makeZip(z, {{"curto.xml", "<a/>", false, true}, {"nota.xml", "<a/>"}});
             declareFirstEntrySize(z, 4000);
         },
         "o conteúdo de curto.xml não confere com o declarado no zip", {}},
        {"declarado-enorme.zip",
         [&](const fs::path& z) {
             makeZip(z, {{"pequeno.xml", "<a/>"}});
             declareFirstEntrySize(z, (64u << 20) + 1);
         },
         "pequeno.xml tem mais de 64 MiB descompactado", {}},
        {"somados.zip", [&](const fs::path& z) { makeZip(z, {{"a.xml", "<aaaa/>"}, {"b.xml", "<bbbb/>"}}); },
         "os XMLs somam mais de 10 bytes descompactados", {10000, 64u << 20, 10}},
        {"texto.zip", [&](const fs::path& z) { writeBytes(z, "isto não é um zip"); }, "não é um arquivo zip legível", {}},
    };
    for (const auto& c : cases) {
        const fs::path zip = staging / c.name;
        c.make(zip);
        try {
            store::unpackZip(zip, staging, c.limits);
            ADD_FAILURE() << c.name << " was unpacked";
        } catch (const store::ZipRefused& refusal) {
            const std::string message = refusal.what();
            EXPECT_TRUE(message.starts_with(std::string(c.name) + " recusado: " + c.reason)) << message;
        }
        EXPECT_EQ(namesIn(staging), (std::set<std::string>{c.name})) << c.name;
        fs::remove(zip);
    }
}

// A large zip is inflated in runs side by side: the entries still take their names in the zip's order, and a
// damaged entry late in the zip, in another run than the first, still refuses the zip whole.
TEST_F(StagedZip, ALargeZipKeepsItsOrderAndIsRefusedWholeForALateDamagedEntry) {
    std::vector<ZipEntry> entries;
    for (int i = 0; i < 400; ++i)
        entries.push_back({"notas/n" + std::to_string(i) + ".xml", "<n" + std::to_string(i) + "/>", false, true});
    entries[5] = {"a/nota.xml", "<primeira/>", false, true};
    entries[395] = {"b/nota.xml", "<ultima/>", false, true};
    const auto zip = zipOf(entries, "grande.zip");
    const store::UnpackedZip result = store::unpackZip(zip, staging);
    EXPECT_EQ(result.written, 400);
    EXPECT_EQ(fileBytes(staging / "nota.xml"), "<primeira/>");
    EXPECT_EQ(fileBytes(staging / "nota (2).xml"), "<ultima/>");
    EXPECT_EQ(fileBytes(staging / "n394.xml"), "<n394/>");
    EXPECT_EQ(namesIn(staging).size(), 401u);

    entries[390].bytes = "<DANIFICADO/>";
    makeZip(staging / "danificado.zip", entries);
    std::string bytes = fileBytes(staging / "danificado.zip");
    bytes.replace(bytes.find("<DANIFICADO/>"), 3, "<XX"); // the data no longer matches its checksum
    writeBytes(staging / "danificado.zip", bytes);
    const auto before = namesIn(staging);
    try {
        store::unpackZip(staging / "danificado.zip", staging);
        ADD_FAILURE() << "a damaged zip was unpacked";
    } catch (const store::ZipRefused& refusal) {
        EXPECT_EQ(std::string(refusal.what()),
                  "danificado.zip recusado: o conteúdo de notas/n390.xml não confere com o declarado no zip");
    }
    EXPECT_EQ(namesIn(staging), before);
}

// The import's step: every staged zip, one line each; a refused one is reported and the others still unpacked.
TEST_F(StagedZip, ARefusedZipDoesNotStopTheOthers) {
    makeZip(staging / "bom.zip", {{"nfe/a.xml", "<a/>"}, {"nfe/b.xml", "<b/>"}});
    makeZip(staging / "ruim.zip", {{"c.xml", std::string(1000, 'c')}});
    declareFirstEntrySize(staging / "ruim.zip", 10);
    makeZip(staging / "vazio.ZIP", {{"leia-me.txt", "sem notas"}});
    const store::StagedZips result = store::unpackStagedZips(staging);
    std::vector<std::string> lines = result.lines;
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Erro: ruim.zip recusado: o conteúdo de c.xml não confere com o declarado no zip",
                         "bom.zip: 2 XMLs extraídos", "vazio.ZIP: 0 XMLs extraídos"}));
    EXPECT_EQ(result.refused,
              (std::vector<std::string>{"ruim.zip recusado: o conteúdo de c.xml não confere com o declarado no zip"}));
    EXPECT_EQ(store::listStagedXmls(staging).size(), 2u);
}

// "Apagar xmls" takes the staged zips with the XML files; other files stay.
TEST_F(StagedZip, DeletingTheStagedFilesTakesTheZipsToo) {
    const store::Workspace workspace(root.path());
    writeBytes(staging / "a.xml", "<a/>");
    makeZip(staging / "b.zip", {{"b.xml", "<b/>"}});
    writeBytes(staging / "c.txt", "fica");
    EXPECT_EQ(store::XmlSelection(workspace).deleteStaged(), std::nullopt);
    EXPECT_EQ(namesIn(staging), (std::set<std::string>{"c.txt"}));
}
