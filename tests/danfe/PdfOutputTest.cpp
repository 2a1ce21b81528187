// The PDF output: one file per document named after its key, the folder, the document information.
#include "CaseNames.h"
#include "DanfeDocuments.h"
#include "LayoutTestSupport.h"
#include "danfe/output/DanfeRenderer.h"
#include "danfe/output/PdfDocumentInfo.h"
#include "support/TempWorkspace.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so no newline translation alters the bytes. A file that
// cannot be opened gives an empty string instead of an error; the callers then fail on the content
// they look for, such as the leading "%PDF-".
std::string conteudo(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One case of the folder setting: dado goes into the setter, guardado is what the getter must give
// back.
struct CasoPath {
    std::string dado;
    std::string guardado;
};

// GoogleTest finds this function through the argument's namespace and uses it when a case fails.
// PrintToString puts the texts in quotes, so a value made only of blanks stays visible in the
// message.
void PrintTo(const CasoPath& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.dado) << " -> " << ::testing::PrintToString(c.guardado);
}

class PdfPathSetting : public ::testing::TestWithParam<CasoPath> {};

// PathPDF is both setter and getter: with an argument it stores the folder, without one it returns
// the stored form, which is what gets compared.
TEST_P(PdfPathSetting, IsTrimmedAndEndsWithASeparator) {
    nfe::TNotasFiscais notas;
    TDANFeRenderer renderer(notas);
    renderer.PathPDF(GetParam().dado);
    EXPECT_EQ(renderer.PathPDF(), GetParam().guardado);
}

// A blank value ends as an empty string and not as a lone separator, which would mean the root
// folder. A path that already ends in a separator gets no second one: "  /tmp/pdf/  " becomes
// "/tmp/pdf/". A closing backslash counts as a separator too, so the Windows path comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(Casos, PdfPathSetting,
                         ::testing::Values(CasoPath{"", ""}, CasoPath{"   ", ""}, CasoPath{"/tmp/pdf", "/tmp/pdf/"},
                                           CasoPath{"  /tmp/pdf/  ", "/tmp/pdf/"},
                                           CasoPath{"C:\\xml\\xmls\\", "C:\\xml\\xmls\\"}),
                         gondar::testing::namedBy([](const CasoPath& c) { return c.dado; }));

TEST(PdfOutput, WithoutPathTheFolderIsPdfNextToTheExecutable) {
    nfe::TNotasFiscais notas;
    TDANFeRenderer renderer(notas);
    // Dividing by an empty path adds the closing separator. It matters here, because fs::path
    // compares "pdf" and "pdf/" as different.
    EXPECT_EQ(renderer.PastaPDF(), fs::path(QCoreApplication::applicationDirPath().toStdString()) / "pdf" / "");
}

TEST(PdfOutput, OneFilePerDocumentNamedAfterTheKeyInAFolderCreatedWithItsParents) {
    gondar::testing::TempFolder pasta;
    nfe::TNotasFiscais notas;
    notas.Add().NFe = lerFixture("one-item.xml");
    notas.Add().NFe = lerFixture("denied.xml");
    TDANFeRenderer renderer(notas);
    const fs::path destino = pasta.path() / "a" / "b";
    renderer.PathPDF(destino.string());
    // An older file of the same name is replaced.
    fs::create_directories(destino);
    // The six bytes written here must be gone after the run. If the old content survived, the
    // "%PDF-" and size checks below would fail for the first file.
    const fs::path antigo = destino / "35240511222333000181550010000012341123456789-nfe.pdf";
    std::ofstream(antigo) << "antigo";

    const auto arquivos = ImprimirPDF(renderer);
    // An ASSERT, because the lines below index both entries. The returned paths follow the order
    // in which the documents were added.
    ASSERT_EQ(arquivos.size(), 2u);
    EXPECT_EQ(arquivos[0], antigo);
    EXPECT_EQ(arquivos[1], destino / "35240511222333000181550010000007771123456789-nfe.pdf");
    for (const auto& arquivo : arquivos) {
        const auto bytes = conteudo(arquivo);
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-") << arquivo;
        EXPECT_GT(bytes.size(), 5000u);
    }
    // Only the given document when one is named.
    fs::remove(arquivos[0]);
    // Both files go before the second call, so the existence checks below can only see what that
    // call writes.
    fs::remove(arquivos[1]);
    // The pointer names the second document inside the renderer's own collection; the result then
    // holds one path instead of two.
    EXPECT_EQ(renderer.ImprimirDANFEPDF(&notas[1].NFe), std::vector<fs::path>{arquivos[1]});
    EXPECT_FALSE(fs::exists(arquivos[0]));
    EXPECT_TRUE(fs::exists(arquivos[1]));
}

TEST(PdfOutput, AFolderThatCannotBeCreatedRaisesTheMessage) {
    gondar::testing::TempFolder pasta;
    // A regular file takes the place of the parent folder, so "arquivo/pdf" cannot be created
    // whatever rights the test runs with.
    std::ofstream(pasta.path() / "arquivo") << "x";
    nfe::TNotasFiscais notas;
    notas.Add().NFe = lerFixture("one-item.xml");
    TDANFeRenderer renderer(notas);
    renderer.PathPDF((pasta.path() / "arquivo" / "pdf").string());
    try {
        renderer.ImprimirDANFEPDF();
        // FAIL records the failure and returns from the test; it throws nothing, so the catch
        // below does not swallow it.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The folder in the message is the stored setting, closing separator included, so the
        // expected text is built from the getter and not from the path given above.
        EXPECT_EQ(std::string(e.what()),
                  "Erro ao gerar PDF. Diretório: " + renderer.PathPDF() + " não pode ser criado");
    }
}

TEST(PdfOutput, AFileThatCannotBeWrittenIsAnErrorNotASilentSuccess) {
    gondar::testing::TempFolder pasta;
    nfe::TNotasFiscais notas;
    notas.Add().NFe = lerFixture("one-item.xml");
    TDANFeRenderer renderer(notas);
    renderer.PathPDF(pasta.path().string());
    // A folder in the way of the file.
    fs::create_directories(renderer.ArquivoPDF(notas[0].NFe));
    // Opening a folder as a file for writing fails even for an administrator, whom a read-only
    // permission might not stop.
    EXPECT_THROW(renderer.ImprimirDANFEPDF(), std::runtime_error);
}

TEST(PdfDocumentInformation, TitleAndKeywordsOfTheDocument) {
    auto nota = notaAutorizada();
    nota.ide.nNF = 12345;
    const auto info = InformacoesDocumentoPdf(nota, ".");
    // The number is filled up to nine digits and split in threes: 12345 becomes 000012345, then
    // 000.012.345.
    EXPECT_EQ(info.titulo, "DANFE - Nota fiscal nº 000.012.345");
    EXPECT_EQ(info.palavrasChave, "Número:000.012.345; Data de emissão: 15/07/2019; Destinatário: DESTINATARIO SA; "
                                  "CNPJ: 98765432000110; Valor total: 1.234,56");
    EXPECT_EQ(NumeroAgrupado(999999999, ","), "999,999,999");
    EXPECT_EQ(NumeroAgrupado(0, "."), "000.000.000");
    // The overload with a locale takes only the group separator from it: a point for Brazil, a
    // comma for the United States. The digits and the Portuguese words stay the same.
    EXPECT_EQ(InformacoesDocumentoPdf(nota, QLocale(QLocale::Portuguese, QLocale::Brazil)).titulo,
              "DANFE - Nota fiscal nº 000.012.345");
    EXPECT_EQ(InformacoesDocumentoPdf(nota, QLocale(QLocale::English, QLocale::UnitedStates)).titulo,
              "DANFE - Nota fiscal nº 000,012,345");
}

TEST(PdfDocumentInformation, XmpCarriesTheTextsEscaped) {
    InformacoesPdf info;
    info.titulo = "DANFE - Nota fiscal nº 000.000.001";
    info.palavrasChave = "Destinatário: A & B <LTDA>";
    const std::string xmp = MetadadosXmp(info).toStdString();
    EXPECT_NE(xmp.find("<rdf:li xml:lang=\"x-default\">DANFE - Nota fiscal nº 000.000.001</rdf:li>"),
              std::string::npos);
    // Unescaped, the ampersand and the angle brackets of a company name would break the XML of the
    // metadata.
    EXPECT_NE(xmp.find("<pdf:Keywords>Destinatário: A &amp; B &lt;LTDA&gt;</pdf:Keywords>"), std::string::npos);
    EXPECT_NE(xmp.find(std::string("<dc:creator><rdf:Seq><rdf:li>") + kAutorPdf), std::string::npos);
    EXPECT_NE(xmp.find(std::string("<xmp:CreatorTool>") + kCriadorPdf), std::string::npos);
}

TEST(PdfDocumentInformation, TheWrittenFileHoldsTitleKeywordsAndAuthor) {
    gondar::testing::TempFolder pasta;
    nfe::TNotasFiscais notas;
    notas.Add().NFe = lerFixture("one-item.xml");
    TDANFeRenderer renderer(notas);
    renderer.Localidade(QLocale(QLocale::English, QLocale::UnitedStates)); // the title groups by its separator
    renderer.PathPDF(pasta.path().string());
    const auto arquivos = renderer.ImprimirDANFEPDF();
    const auto bytes = conteudo(arquivos.at(0));
    // The comma has to match the separator of the locale set on the renderer, otherwise the title
    // searched for would differ from the one written.
    const auto info = InformacoesDocumentoPdf(notas[0].NFe, ",");
    // A plain byte search works only while the metadata sits uncompressed in the file. The
    // keywords are compared as they are, so the fixture's texts must hold no character that XML
    // escapes.
    EXPECT_NE(bytes.find("<pdf:Keywords>" + info.palavrasChave + "</pdf:Keywords>"), std::string::npos);
    EXPECT_NE(bytes.find(info.titulo), std::string::npos);
    EXPECT_NE(bytes.find(kAutorPdf), std::string::npos);
}

} // namespace
