// The page model of scenario documents against golden files. GONDAR_REGENERATE_GOLDEN=1 rewrites the files; a run
// with the switch on always fails, so a regeneration can never pass for a check.
#include "LayoutTestSupport.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PortraitLayout.h"

#include <gtest/gtest.h>

#include <clocale>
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

// The regional settings the golden files were made with, pinned here rather than left to the environment.
RendererSettings configuracaoGolden() {
    RendererSettings settings;
    settings.Localidade = QLocale(QLocale::Portuguese, QLocale::Brazil);
    return settings;
}

std::string paginasDoCenario(const std::string& cenario) {
    return SerializePages(LayoutRetrato(lerFixture(cenario + ".xml"), configuracaoGolden()));
}

// Sets the process's C locale for one scope, as a Qt application does from the environment.
class LocaleDoProcesso {
public:
    explicit LocaleDoProcesso(const char* nome) : anterior_(std::setlocale(LC_ALL, nullptr)) {
        ativo_ = std::setlocale(LC_ALL, nome) != nullptr;
    }
    ~LocaleDoProcesso() { std::setlocale(LC_ALL, anterior_.c_str()); }
    bool ativo() const { return ativo_; }

private:
    std::string anterior_;
    bool ativo_ = false;
};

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
    const std::string atual = paginasDoCenario(cenario);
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

// Neither the numeric locale of the process nor the default QLocale reach the page model: a Portuguese environment
// writes decimal commas through printf, an American one other date and time forms.
TEST(GoldenLayoutEnvironment, TheProcessLocaleChangesNothing) {
    if (!CarregarFontesDanfe()) GTEST_SKIP() << "Liberation fonts missing";
    const std::string esperado = paginasDoCenario("contingency");
    int provados = 0;
    for (const char* nome : {"pt_BR.UTF-8", "en_US.UTF-8"}) {
        LocaleDoProcesso locale(nome);
        if (!locale.ativo()) continue;
        ++provados;
        const QLocale anterior;
        QLocale::setDefault(QLocale(QString::fromLatin1(nome).left(5)));
        EXPECT_EQ(paginasDoCenario("contingency"), esperado) << nome;
        QLocale::setDefault(anterior);
    }
    if (provados == 0) GTEST_SKIP() << "neither pt_BR.UTF-8 nor en_US.UTF-8 is generated on this machine";
}

TEST(GoldenLayoutSwitch, RegenerationIsOff) {
    EXPECT_FALSE(regenerar()) << "GONDAR_REGENERATE_GOLDEN is set: golden files were rewritten, not checked";
}

// What the scenarios are for, so that a golden file can never quietly lose its point.
TEST(GoldenLayoutScenarios, EachScenarioShowsWhatItIsMeantTo) {
    const RendererSettings settings = configuracaoGolden();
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
