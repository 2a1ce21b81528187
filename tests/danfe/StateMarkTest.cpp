// The document's state written across the item area: readable, off the barcode, under the values.
#include "DanfeDocuments.h"
#include "LayoutTestSupport.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PortraitLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// One state of a document: the protocol status and emission type that produce it, and the mark
// expected on its pages. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct Estado {
    const char* nome;
    int cStat;
    nfe::TTipoEmissao tpEmis;
    const char* marca;
};

class MarcaDeEstado : public ::testing::TestWithParam<Estado> {};

// Starts from an authorised invoice and changes only what decides the state, then adds the items.
nfe::TNFe notaNoEstado(const Estado& estado, int itens) {
    auto nota = notaAutorizada();
    nota.procNFe.cStat = estado.cStat;
    nota.ide.tpEmis = estado.tpEmis;
    // Status 0 stands for a document without a protocol. The whole protocol is replaced, not just
    // its status, so nothing else from the authorised invoice remains.
    if (estado.cStat == 0) nota.procNFe = nfe::TProcNFe{};
    for (int i = 0; i < itens; ++i)
        novoItem(nota, "ITEM " + std::to_string(i));
    return nota;
}

// The corners of the turned line, in page coordinates.
QRectF contornoGirado(const TextElement& t) {
    const double rad = t.angle * std::numbers::pi / 180.0;
    const double l = LarguraTexto(t.font, t.lines.front());
    const double h = AlturaLinha(t.font);
    const double w = l * std::cos(rad) + h * std::sin(rad);
    const double a = l * std::sin(rad) + h * std::cos(rad);
    // Centred on the text's box, on the premise that the turned line is drawn around the box's
    // centre. Only the first line is measured.
    return {t.box.center().x() - w / 2, t.box.center().y() - a / 2, w, a};
}

TEST_P(MarcaDeEstado, EveryPageShowsTheStateAcrossTheItemsAndNotOverTheBars) {
    const Estado estado = GetParam();
    const auto paginas = LayoutRetrato(notaNoEstado(estado, 70), kSettings);
    // Seventy items force a second page, so the loop also covers a continuation page.
    ASSERT_GE(paginas.size(), 2u);
    for (const auto& pagina : paginas) {
        const auto* marca = banda(pagina, "marcaEstado");
        // The pointers are dereferenced further down, so a missing band has to end the test here.
        ASSERT_NE(marca, nullptr) << "page " << pagina.number;
        const auto* texto = textoCom(*marca, estado.marca);
        ASSERT_NE(texto, nullptr);
        EXPECT_GT(texto->angle, 10.0);
        EXPECT_EQ(texto->color, kCinzaMarca);
        EXPECT_GE(texto->font.size, 30.0) << "read at a glance";

        const auto* emitente = banda(pagina, "rlbEmitente");
        const auto* cabecalho = banda(pagina, "rlbCabecalhoItens");
        ASSERT_NE(emitente, nullptr);
        ASSERT_NE(cabecalho, nullptr);
        EXPECT_FALSE(temTexto(*emitente, estado.marca)) << "the bars hid it there";
        const QRectF contorno = contornoGirado(*texto);
        // The comparison uses the turned outline and not the box, because a slanted line reaches
        // higher and lower than its own height suggests.
        EXPECT_GE(contorno.top(), cabecalho->top + cabecalho->height);
        EXPECT_GE(contorno.left(), texto->box.left());
        EXPECT_LE(contorno.right(), texto->box.right());
        EXPECT_LE(contorno.bottom(), texto->box.bottom());
        // Either band may be missing from a page; the mark has to stay above those that are there.
        for (const auto* rodape : {banda(pagina, "rlbDadosAdicionais"), banda(pagina, "rlbISSQN")})
            if (rodape != nullptr) {
                // The hundredth allows for rounding in the sines and cosines.
                EXPECT_LE(contorno.bottom(), rodape->top + 0.01);
            }

        // Drawn before the rows, so the values stay on top; the rows' shading goes under the mark.
        bool marcaVista = false;
        // The order of the bands is the order of drawing. The loop must take each band by
        // reference: the mark is recognised by its address, which a copy would not share.
        for (const auto& faixa : pagina.bands) {
            if (&faixa == marca) marcaVista = true;
            if (faixa.name != "rlbItens") continue;
            EXPECT_TRUE(marcaVista) << "an item row is drawn before the mark";
            for (const auto* box : elementos<BoxElement>(faixa))
                EXPECT_FALSE(box->filled) << "shading over the mark";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Estados, MarcaDeEstado,
                         ::testing::Values(Estado{"cancelada", 101, nfe::TTipoEmissao::teNormal, "NF-e CANCELADA"},
                                           Estado{"denegada", 302, nfe::TTipoEmissao::teNormal, "NF-e DENEGADA"},
                                           Estado{"naoEnviada", 0, nfe::TTipoEmissao::teNormal,
                                                  "NF-E NÃO ENVIADA PARA SEFAZ"}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The counterpart of the states above: without a mark the item rows keep their own shading, since
// there is nothing for it to cover.
TEST(MarcaDeEstadoAutorizada, AnAuthorisedDocumentCarriesNoMarkAndKeepsItsShading) {
    auto nota = notaAutorizada();
    for (int i = 0; i < 4; ++i)
        novoItem(nota);
    const auto paginas = LayoutRetrato(nota, kSettings);
    EXPECT_EQ(contarBandas(paginas, "marcaEstado"), 0);
    int sombreadas = 0;
    for (const auto* faixa : bandas(paginas[0], "rlbItens"))
        for (const auto* box : elementos<BoxElement>(*faixa))
            sombreadas += box->filled ? 1 : 0;
    // Four items give two filled boxes. The marked pages above must have none in their item rows.
    EXPECT_EQ(sombreadas, 2);
}

} // namespace
