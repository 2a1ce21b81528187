// A genuine document pushed to the layout's maxima: every amount, name and address must print whole. Checked on the
// page model's text form, which knows each text's box and whether its measured lines overflow it ("clip").
#include "LayoutTestSupport.h"
#include "danfe/data/NumberFormat.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PortraitLayout.h"
#include "danfe/layout/TextPlacement.h"

#include <gtest/gtest.h>

#include <regex>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// Sixty characters is the longest name the NF-e layout accepts. The letters carry no accents, so
// bytes and characters count the same.
const std::string kDestinatario60 = "DISTRIBUIDORA DE MATERIAIS ELETRICOS E HIDRAULICOS BRASIL SA"; // 60
const std::string kEmitente60 = "COMERCIO IMPORTACAO EXPORTACAO DE PRODUTOS ALIMENTICIOS LTDA";     // 60

// One run of the stress test: valor is written into nearly every amount, and cStat selects the
// document's state, so the long values are also tried on pages that carry a state mark.
struct Estresse {
    const char* nome;
    double valor;
    int cStat;
};

nfe::TNFe carregarAmostra(const char* arquivo) {
    nfe::TNotasFiscais notas;
    if (!notas.LoadFromFile((gondar::testing::sampleNfeDir() / arquivo).string()))
        throw std::runtime_error(std::string("not loaded: ") + arquivo);
    return notas[0].NFe;
}

// Writes the same amount into the items, totals, invoice, instalments and weights. The figures do
// not add up, and quantity times price is not the product value; only their printed width matters
// here.
void valoresNoMaximo(nfe::TNFe& nota, double v) {
    const auto c = nfe::Currency::fromDouble(v);
    for (auto& det : nota.det) {
        det.prod.qCom = c;
        det.prod.vUnCom = v;
        det.prod.vProd = c;
        det.prod.vDesc = c;
        det.prod.cEAN = "17898357410019"; // a 14-digit GTIN
        det.imposto.ICMS.vBC = c;
        det.imposto.ICMS.vICMS = c;
        det.imposto.ICMS.pICMS = nfe::Currency::fromDouble(100.0); // rates are percentages, at most 100
        det.imposto.IPI.vIPI = c;
        det.imposto.IPI.pIPI = nfe::Currency::fromDouble(100.0);
    }
    auto& t = nota.total.ICMSTot;
    // Pointers to the fields let one loop fill them all. The list compiles only while the fields
    // share one type.
    for (auto* campo : {&t.vBC, &t.vICMS, &t.vBCST, &t.vST, &t.vProd, &t.vFrete, &t.vSeg, &t.vDesc, &t.vOutro, &t.vIPI,
                        &t.vNF, &t.vTotTrib})
        *campo = c;
    nota.cobr.fat.nFat = "000000000000001";
    nota.cobr.fat.vOrig = c;
    nota.cobr.fat.vDesc = c;
    nota.cobr.fat.vLiq = c;
    for (auto& dup : nota.cobr.dup)
        dup.vDup = c;
    for (auto& vol : nota.transp.vol) {
        vol.pesoB = c;
        vol.pesoL = c;
    }
}

// Fills names and address with long texts. The recipient gets only the issuer's street and
// complement; its number, district and city stay those of the sample.
void nomesNoMaximo(nfe::TNFe& nota) {
    nota.dest.xNome = kDestinatario60;
    nota.emit.xNome = kEmitente60;
    // Must be a reference: with a copy the changes would never reach the invoice.
    auto& e = nota.emit.enderEmit;
    e.xLgr = "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA SENTIDO N";
    e.nro = "12345";
    e.xCpl = "BLOCO B SALA 1201 EDIFICIO CENTRO EMPRESARIAL NACOES UNIDAS";
    e.xBairro = "JARDIM DAS AMERICAS PARQUE INDUSTRIAL E COMERCIAL DO SUL";
    e.xMun = "SAO JOSE DOS CAMPOS";
    // Ten digits, the area code first; the page is expected to show them as (11)3333-4444.
    e.fone = "1133334444";
    nota.dest.enderDest.xLgr = e.xLgr;
    nota.dest.enderDest.xCpl = e.xCpl;
}

class DocumentoEstressado : public ::testing::TestWithParam<Estresse> {};

TEST_P(DocumentoEstressado, NoValueIsCut) {
    GONDAR_REQUIRE_SAMPLES();
    // Loaded before the layout because the widths, and so the shrinking and clipping, depend on
    // the font being measured.
    if (!CarregarFontesDanfe()) GTEST_SKIP() << "Liberation fonts missing";
    const Estresse caso = GetParam();
    auto nota = carregarAmostra("danfesharp_nfeproc_20items_6dup.xml");
    valoresNoMaximo(nota, caso.valor);
    nomesNoMaximo(nota);
    nota.procNFe.cStat = caso.cStat;
    const auto paginas = LayoutRetrato(nota, kSettings);
    const std::string forma = SerializePages(paginas);

    // No text overflows its box: not one line of the text form is marked as clipped.
    std::istringstream linhas(forma);
    for (std::string linha; std::getline(linhas, linha);)
        EXPECT_EQ(linha.find(" clip"), std::string::npos) << linha;

    // Each amount stands whole, as its own line, in the item rows and the boxes.
    const std::string valor = FormatarValorBr(caso.valor);
    // Counts the texts that consist of exactly this value. The quotes belong to the search, so
    // "100.000,00" is not found within "R$ 100.000,00".
    const auto ocorrencias = [&](const std::string& texto) {
        std::size_t n = 0;
        for (auto pos = forma.find("\"" + texto + "\""); pos != std::string::npos;
             pos = forma.find("\"" + texto + "\"", pos + 1))
            ++n;
        return n;
    };
    // At least six whole amounts per item: 20 items would need 120. The boxes outside the rows add
    // more, hence a lower bound and not an equality.
    EXPECT_GE(ocorrencias(valor), nota.det.Count() * 6u) << valor;
    // An exact count: a GTIN split over two lines would no longer appear between one pair of
    // quotes, and the count would drop.
    EXPECT_EQ(ocorrencias("17898357410019"), static_cast<std::size_t>(nota.det.Count())) << "GTIN broken";
    EXPECT_EQ(ocorrencias(kDestinatario60), 1u);
    // Here the amount ends a longer line, so only the closing quote is part of the search. It
    // proves that the line runs to its last digit.
    EXPECT_NE(forma.find("R$ " + valor + "\""), std::string::npos) << "stub line lost its end";
    EXPECT_NE(forma.find("SAO JOSE DOS CAMPOS - "), std::string::npos);
    EXPECT_NE(forma.find("TEL: (11)3333-4444"), std::string::npos) << "address lost its phone";

    // Whatever shrank stays large enough to be read.
    for (const auto& pagina : paginas)
        for (const auto& faixa : pagina.bands)
            for (const auto* texto : elementos<TextElement>(faixa))
                EXPECT_GE(texto->font.size, 5.0) << faixa.name << ": " << texto->lines.front();
}

// The amounts grow from 100.000,00 over 1.234.567,89 to 99.999.999,99, and the largest runs with
// two different states.
INSTANTIATE_TEST_SUITE_P(Valores, DocumentoEstressado,
                         ::testing::Values(Estresse{"cemMilAutorizada", 100000.00, 100},
                                           Estresse{"milhoesCancelada", 1234567.89, 101},
                                           Estresse{"maximoDenegada", 99999999.99, 302},
                                           Estresse{"maximoNaoEnviada", 99999999.99, 0}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST(TextoQueEncolhe, AWiderLineShrinksAndAFittingOneKeepsItsFont) {
    if (!CarregarFontesDanfe()) GTEST_SKIP() << "Liberation fonts missing";
    const auto font = fontes::Sans(8);
    const std::string valor = "99.999.999,99";
    const double largura = LarguraTexto(font, valor);
    // One unit of spare width: the font must come back equal, not merely close in size.
    EXPECT_EQ(FonteQueCabe(font, valor, largura + 1), font);
    // Only four fifths of the needed width is offered, so the size has to drop below 8. The new
    // width is then measured again, because a smaller size alone does not prove that the text
    // fits.
    const auto menor = FonteQueCabe(font, valor, largura * 0.8);
    EXPECT_LT(menor.size, font.size);
    EXPECT_LE(LarguraTexto(menor, valor), largura * 0.8 + 0.01);
}

} // namespace
