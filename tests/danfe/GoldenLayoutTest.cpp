// The page model of scenario documents against golden files. GONDAR_REGENERATE_GOLDEN=1 rewrites the files; a run
// with the switch on always fails, so a regeneration can never pass for a check.
#include "LayoutTestSupport.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PortraitLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

namespace fs = std::filesystem;

bool regenerar() {
    const char* valor = std::getenv("GONDAR_REGENERATE_GOLDEN");
    return valor != nullptr && std::string(valor) != "" && std::string(valor) != "0";
}

fs::path arquivoGolden(const std::string& cenario) {
    return gondar::testing::fixturesDir() / "danfe-golden" / (cenario + ".txt");
}

std::vector<std::string> linhas(const std::string& texto) {
    std::vector<std::string> out;
    std::istringstream in(texto);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class GoldenLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenLayout, PageModelMatchesTheGoldenFile) {
    if (!CarregarFontesDanfe()) GTEST_SKIP() << "Liberation fonts missing: golden files are measured with them";
    const std::string cenario = GetParam();
    const std::string atual = SerializePages(LayoutRetrato(lerFixture(cenario + ".xml"), RendererSettings{}));
    const fs::path golden = arquivoGolden(cenario);
    if (regenerar()) {
        std::ofstream(golden, std::ios::binary) << atual;
        FAIL() << "regenerated " << golden << "; review the change and run again without GONDAR_REGENERATE_GOLDEN";
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden << " missing; create it with GONDAR_REGENERATE_GOLDEN=1";
    const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto a = linhas(atual);
    const auto e = linhas(esperado);
    for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i)
        ASSERT_EQ(a[i], e[i]) << golden.filename() << " line " << i + 1;
    EXPECT_EQ(a.size(), e.size()) << golden.filename();
}

INSTANTIATE_TEST_SUITE_P(Cenarios, GoldenLayout,
                         ::testing::Values("one-item", "multi-page", "long-infcpl", "contingency", "denied"),
                         [](const auto& caso) {
                             std::string nome = caso.param;
                             std::erase(nome, '-');
                             return nome;
                         });

TEST(GoldenLayoutSwitch, RegenerationIsOff) {
    EXPECT_FALSE(regenerar()) << "GONDAR_REGENERATE_GOLDEN is set: golden files were rewritten, not checked";
}

// What the scenarios are for, so that a golden file can never quietly lose its point.
TEST(GoldenLayoutScenarios, EachScenarioShowsWhatItIsMeantTo) {
    const RendererSettings settings;
    const auto multi = LayoutRetrato(lerFixture("multi-page.xml"), settings);
    EXPECT_EQ(multi.size(), 3u);
    EXPECT_EQ(contarBandas(multi, "rlbItens"), 60);
    const auto longa = LayoutRetrato(lerFixture("long-infcpl.xml"), settings);
    ASSERT_EQ(longa.size(), 1u);
    EXPECT_NE(banda(longa[0], "rlbContinuacaoInformacoesComplementares"), nullptr);
    const auto contingencia = LayoutRetrato(lerFixture("contingency.xml"), settings);
    EXPECT_EQ(contarBandas(contingencia, "rlbAvisoContingencia"), static_cast<int>(contingencia.size()));
    EXPECT_EQ(elementos<BarsElement>(*banda(contingencia[0], "rlbEmitente")).size(), 2u);
    EXPECT_NE(banda(contingencia[0], "rlbRetirada"), nullptr);
    EXPECT_NE(banda(contingencia[0], "rlbEntrega"), nullptr);
    const auto negada = LayoutRetrato(lerFixture("denied.xml"), settings);
    EXPECT_EQ(negada.size(), 2u);
    EXPECT_EQ(contarBandas(negada, "rlbCanceladaDenegada"), 2);
}

} // namespace
