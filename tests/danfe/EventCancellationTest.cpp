// Invoices cancelled only by an event, inside their file or beside it: the DANFe shows them cancelled with the
// event's protocol; an event for another key or a refused cancellation leaves them as authorised.
#include "danfe/data/EventCancellation.h"
#include "ExternalTools.h"
#include "LayoutTestSupport.h"
#include "danfe/data/DocumentState.h"
#include "danfe/output/DanfeRenderer.h"
#include "nfe/key/KeyCharacters.h"
#include "support/TempWorkspace.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

namespace fs = std::filesystem;

constexpr const char* kAuthorised = "danfesharp_nfeproc_20items_6dup.xml";
constexpr const char* kCancelledInside = "sped-da_nfeproc_cancel_retevento_appended.xml";

std::string eventFile(const std::string& key, const std::string& cStat) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\"><evento versao=\"1.00\">"
        << "<infEvento><chNFe>" << key << "</chNFe><tpEvento>110111</tpEvento></infEvento></evento>"
        << "<retEvento versao=\"1.00\"><infEvento><cStat>" << cStat << "</cStat><chNFe>" << key << "</chNFe>"
        << "<tpEvento>110111</tpEvento><dhRegEvento>2026-05-29T10:00:00-03:00</dhRegEvento>"
        << "<nProt>135260000000777</nProt></infEvento></retEvento></procEventoNFe>";
    return xml.str();
}

struct CancellationCase {
    const char* name;
    const char* sample;
    bool eventBeside;   // an event file written next to where the invoice says it was loaded from
    bool eventForOther; // that event names another key
    const char* cStat;
    const char* protocol; // the cancellation protocol expected, or null when the invoice stands
};

class EventCancellation : public ::testing::TestWithParam<CancellationCase> {};

TEST_P(EventCancellation, DanfeStateAndPdfText) {
    GONDAR_REQUIRE_SAMPLES();
    const CancellationCase& c = GetParam();
    gondar::testing::TempFolder folder;
    nfe::TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile((gondar::testing::sampleNfeDir() / c.sample).string()));
    if (c.eventBeside) {
        std::string key = nfe::accessKeyIn(notas[0].NFe.infNFe.Id);
        if (c.eventForOther) key.replace(key.size() - 1, 1, key.back() == '1' ? "2" : "1");
        std::ofstream(folder.path() / "evento-cancelamento.XML") << eventFile(key, c.cStat);
        // The invoice is read in place; it is looked up as if loaded from the folder of the event.
        notas[0].NomeArq = (folder.path() / "nota.xml").string();
    }
    const auto cancelada = CanceladaPorEvento(notas[0]);
    ASSERT_EQ(cancelada.has_value(), c.protocol != nullptr);

    TDANFeRenderer renderer(notas);
    // The state is written diagonally across the items, where pdftotext does not read it: the pages tell.
    const auto paginas = renderer.PaginasDANFE();
    ASSERT_FALSE(paginas.empty());
    const auto* marca = banda(paginas.front(), "marcaEstado");
    EXPECT_EQ(marca != nullptr && temTexto(*marca, "NF-e CANCELADA"), c.protocol != nullptr);
    renderer.PathPDF((folder.path() / "pdf").string());
    const auto pdf = renderer.ImprimirDANFEPDF().at(0);
    if (!temPrograma("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    const auto texto = saida("pdftotext -enc UTF-8 " + citar(pdf) + " -");
    if (c.protocol == nullptr) {
        EXPECT_EQ(texto.find("CANCELAMENTO"), std::string::npos) << texto;
        EXPECT_NE(texto.find("PROTOCOLO DE AUTORIZAÇÃO DE USO"), std::string::npos) << texto;
        return;
    }
    EXPECT_EQ(EstadoDoDocumento(*cancelada), EstadoDocumento::Cancelado);
    EXPECT_NE(texto.find("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO"), std::string::npos) << texto;
    EXPECT_NE(texto.find(c.protocol), std::string::npos) << texto;
}

INSTANTIATE_TEST_SUITE_P(
    Files, EventCancellation,
    ::testing::Values(CancellationCase{"EventBesideTheInvoice", kAuthorised, true, false, "135", "135260000000777"},
                      CancellationCase{"UnlinkedEventBeside", kAuthorised, true, false, "136", "135260000000777"},
                      CancellationCase{"OutOfTimeEventBeside", kAuthorised, true, false, "155", "135260000000777"},
                      CancellationCase{"EventInsideTheInvoicesFile", kCancelledInside, false, false, "",
                                       "135210128997350"},
                      CancellationCase{"EventForAnotherKey", kAuthorised, true, true, "135", nullptr},
                      CancellationCase{"RefusedCancellation", kAuthorised, true, false, "573", nullptr},
                      CancellationCase{"NoEventAnywhere", kAuthorised, false, false, "", nullptr}),
    [](const auto& parameter) { return std::string(parameter.param.name); });

} // namespace
