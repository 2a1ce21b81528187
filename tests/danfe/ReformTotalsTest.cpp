// The consumption-tax reform's totals on the DANFe: a third row in CÁLCULO DO IMPOSTO with V. IBS, V. CBS, V. IS and
// the invoice total with them beside the invoice total, only for an invoice that carries them.
#include "ExternalTools.h"
#include "LayoutTestSupport.h"
#include "danfe/data/TotalsValues.h"
#include "danfe/layout/PortraitLayout.h"
#include "danfe/output/DanfeRenderer.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

namespace fs = std::filesystem;

// Returns a copy, so each test may strip groups from its invoice without touching another's. It
// throws when the sample does not load, which is why the tests call GONDAR_REQUIRE_SAMPLES first.
nfe::TNFe reformInvoice() {
    nfe::TNotasFiscais notas;
    const auto path = gondar::testing::sampleNfeDir() / "nfelib_nfeproc_pa_ibscbs_nfref.xml";
    if (!notas.LoadFromFile(path.string())) throw std::runtime_error("reform sample not loaded");
    return notas[0].NFe;
}

// Joins caption and amount as "V. IBS=50,00", so one comparison of lists checks the captions, the
// amounts, their order and that nothing extra appears.
std::vector<std::string> legendas(const ValoresImposto& valores) {
    std::vector<std::string> out;
    for (const auto& total : valores.totaisReforma)
        out.push_back(total.legenda + "=" + total.valor);
    return out;
}

TEST(ReformTotals, TheGenuineInvoicesTotalsUnderTheirCaptions) {
    GONDAR_REQUIRE_SAMPLES();
    const auto valores = CalcularImposto(reformInvoice());
    EXPECT_EQ(legendas(valores),
              (std::vector<std::string>{"BASE DE CÁLC. IBS / CBS=2.000,50", "V. IBS=50,00", "V. CBS=87,29",
                                        "V. IBS MONOFÁSICO=0,42", "V. CBS MONOFÁSICA=1,00", "V. IS=1.000,00"}));
    EXPECT_EQ(valores.valorTotalNota, "164.746,81");
    // The total with the new taxes is far below the plain total, 5.000,00 against 164.746,81. It
    // therefore cannot be that total plus the taxes: it is the invoice's own vNFTot.
    EXPECT_EQ(valores.valorTotalComTributos, "5.000,00");
}

TEST(ReformTotals, OnlyWhatTheInvoiceCarries) {
    GONDAR_REQUIRE_SAMPLES();
    auto nota = reformInvoice();
    // Resetting gMono removes both MONOFÁSICO and MONOFÁSICA entries, and ISTot below removes V.
    // IS, so six entries become three. IBSCBSTot itself must still be present while its parts are
    // reset through it.
    nota.total.IBSCBSTot->gMono.reset();
    nota.total.IBSCBSTot->gCBS.reset(); // the total group without CBS still shows V. CBS, as 0,00
    nota.total.ISTot.reset();
    nota.total.vNFTot = nota.total.ICMSTot.vNF; // the same total is not repeated
    auto valores = CalcularImposto(nota);
    EXPECT_EQ(legendas(valores),
              (std::vector<std::string>{"BASE DE CÁLC. IBS / CBS=2.000,50", "V. IBS=50,00", "V. CBS=0,00"}));
    EXPECT_EQ(valores.valorTotalComTributos, "");
    // Without the whole group the base, V. IBS and V. CBS go as well, unlike above, where only the
    // CBS part was missing and a zero was shown.
    nota.total.IBSCBSTot.reset();
    nota.total.vNFTot.reset();
    valores = CalcularImposto(nota);
    EXPECT_TRUE(valores.totaisReforma.empty());
}

// Gives the height of the tax band on the first page, or -1 when there is none, so a missing band
// fails the comparison instead of dereferencing null. The band belongs to the local pages, hence
// the height is returned and not the pointer.
double alturaDoImposto(const nfe::TNFe& nota) {
    const auto paginas = LayoutRetrato(nota, RendererSettings{});
    const PlacedBand* imposto = banda(paginas.at(0), "rlbImposto");
    return imposto == nullptr ? -1 : imposto->height;
}

TEST(ReformTotals, AThirdRowOnlyForAnInvoiceWithThem) {
    GONDAR_REQUIRE_SAMPLES();
    auto nota = reformInvoice();
    // With the reform's totals the band is 104 high, without them 74 as checked at the end: the
    // third row adds 30.
    EXPECT_EQ(alturaDoImposto(nota), 104.0);
    const auto paginas = LayoutRetrato(nota, RendererSettings{});
    const auto linhas = textos(*banda(paginas.at(0), "rlbImposto"));
    // Each entry must equal a whole text of the band, so "V. IBS" is not satisfied by a longer
    // caption that merely contains it.
    for (const char* texto : {"V. IBS", "50,00", "V. CBS", "87,29", "V. IS", "1.000,00", "VALOR TOTAL DA NOTA",
                              "164.746,81", "VALOR TOTAL C/ IBS, CBS E IS", "5.000,00"})
        EXPECT_NE(std::find(linhas.begin(), linhas.end(), texto), linhas.end()) << texto;
    // All three sources are cleared together, since the shorter band is expected only when none of
    // them is left.
    nota.total.IBSCBSTot.reset();
    nota.total.ISTot.reset();
    nota.total.vNFTot.reset();
    EXPECT_EQ(alturaDoImposto(nota), 74.0);
}

TEST(ReformTotals, ThePdfTextHoldsThem) {
    GONDAR_REQUIRE_SAMPLES();
    if (!temPrograma("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    gondar::testing::TempFolder pasta;
    nfe::TNotasFiscais notas;
    notas.Add().NFe = reformInvoice();
    TDANFeRenderer renderer(notas);
    renderer.PathPDF(pasta.path().string());
    const fs::path pdf = renderer.ImprimirDANFEPDF().at(0);
    // The closing "-" makes pdftotext write to standard output, which is what saida returns.
    const auto texto = saida("pdftotext -enc UTF-8 " + citar(pdf) + " -");
    // This is a substring search over all the extracted text, looser than the comparison of whole
    // texts on the page model. It shows that the captions and amounts reach the PDF as text, not
    // where they stand.
    for (const char* esperado :
         {"V. IBS", "50,00", "V. CBS", "87,29", "V. IS", "VALOR TOTAL C/ IBS, CBS E IS", "5.000,00", "164.746,81"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado;
}

} // namespace
