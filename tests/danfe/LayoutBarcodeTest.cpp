// The Code 128 symbols of the key box as bars of the page model.
#include "CaseNames.h"
#include "danfe/layout/Code128.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace gondar::danfe;

namespace {

// Writes n modules as text, 1 for a bar and 0 for a space. The loop also stops at the end of the
// vector, so a symbol that is too short gives a shorter string and a failed comparison, not a read
// out of bounds.
std::string padrao(const std::vector<bool>& modules, std::size_t from, std::size_t n) {
    std::string out;
    for (std::size_t i = from; i < from + n && i < modules.size(); ++i)
        out += modules[i] ? '1' : '0';
    return out;
}

const std::string kStartC = "11010011100";
const std::string kStop = "1100011101011";

// With 44 digits there are 22 pairs, so start, pairs and check make 24 symbols of 11 modules. The
// stop pattern adds 13, which gives 277.
struct CasoCodigo {
    std::string conteudo;
    std::size_t modulos; // start, one symbol per digit pair, check symbol, stop
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter when a case fails.
void PrintTo(const CasoCodigo& c, std::ostream* out) {
    *out << c.conteudo << " -> " << c.modulos << " modulos";
}

class LayoutCode128 : public ::testing::TestWithParam<CasoCodigo> {};

TEST_P(LayoutCode128, DigitsAreEncodedInSubsetCThroughout) {
    const auto modules = ModulosCode128(GetParam().conteudo);
    // Must stay an ASSERT: the subtraction of 13 below is unsigned and would wrap round on a
    // shorter vector.
    ASSERT_EQ(modules.size(), GetParam().modulos);
    EXPECT_EQ(padrao(modules, 0, 11), kStartC);
    EXPECT_EQ(padrao(modules, modules.size() - 13, 13), kStop);
    // Every symbol between start and stop is 11 modules starting with a bar and ending with a space.
    for (std::size_t i = 11; i + 13 < modules.size(); i += 11) {
        // For "1234" the vector has 57 modules, so i takes 11, 22 and 33: two digit pairs and the
        // check symbol. At 44 the stop pattern begins and the loop has ended.
        EXPECT_TRUE(modules[i]) << i;
        EXPECT_FALSE(modules[i + 10]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, LayoutCode128,
                         ::testing::Values(CasoCodigo{"35190712345678000195550010000012341123456780", 11 * 24 + 13},
                                           CasoCodigo{"351234567800019500000001234560122215", 11 * 20 + 13},
                                           CasoCodigo{"1234", 11 * 4 + 13}),
                         gondar::testing::namedBy([](const CasoCodigo& c) {
                             return std::to_string(c.conteudo.size()) + " digitos";
                         }));

// The keys differ only in the last digit, so the symbols have the same length and differ only in
// their modules.
TEST(LayoutCode128, DifferentKeysGiveDifferentSymbols) {
    EXPECT_NE(ModulosCode128("35190712345678000195550010000012341123456780"),
              ModulosCode128("35190712345678000195550010000012341123456781"));
}

TEST(LayoutCode128, BarsSpreadOverTheAreaInsideTheQuietZones) {
    const std::string chave = "35190712345678000195550010000012341123456780";
    const QRectF area(435, 5, 298, 40);
    const double quieta = 96.0 / 25.4;
    const auto element = CodigoDeBarras128(chave, area, quieta);
    EXPECT_EQ(element.content, chave);
    EXPECT_EQ(element.area, area);
    ASSERT_FALSE(element.bars.empty());
    const auto modules = ModulosCode128(chave);
    // The quiet zones come off both sides before the width is shared out: (298 - 2 * 3.78) / 277
    // is about 1.05 per module.
    const double modulo = (area.width() - 2 * quieta) / static_cast<double>(modules.size());
    // The start pattern begins with a bar and the stop pattern ends with one, so the outer bars
    // must touch the quiet zones exactly.
    EXPECT_NEAR(element.bars.front().left(), area.left() + quieta, 1e-9);
    EXPECT_NEAR(element.bars.back().right(), area.right() - quieta, 1e-9);
    double preto = 0;
    std::size_t barrasNosModulos = 0;
    // Counts runs of black modules, since neighbouring black modules form one bar. The start
    // pattern 11010011100 has six black modules but three bars.
    for (std::size_t i = 0; i < modules.size(); ++i)
        barrasNosModulos += modules[i] && (i == 0 || !modules[i - 1]);
    for (const auto& bar : element.bars) {
        EXPECT_DOUBLE_EQ(bar.top(), area.top());
        EXPECT_DOUBLE_EQ(bar.height(), area.height());
        preto += bar.width();
    }
    EXPECT_EQ(element.bars.size(), barrasNosModulos);
    std::size_t modulosPretos = 0;
    for (bool m : modules)
        modulosPretos += m;
    // The count of bars alone would miss a wrong width, so the total black width is compared as
    // well.
    EXPECT_NEAR(preto, modulo * static_cast<double>(modulosPretos), 1e-6);
}

TEST(LayoutCode128, NothingToEncodeGivesNoBars) {
    EXPECT_TRUE(ModulosCode128("").empty());
    EXPECT_TRUE(CodigoDeBarras128("", {0, 0, 100, 20}, 0).bars.empty());
}

} // namespace

namespace {

// The fewest symbol characters between start and check symbol for digits and upper-case letters, worked out
// apart from zint: subset C takes a digit pair per symbol, B one character, and a switch costs one symbol.
std::size_t simbolosMinimos(const std::string& conteudo) {
    // Large enough to lose against a real cost, yet small enough that adding 1 cannot overflow.
    constexpr std::size_t infinito = 1'000'000;
    const std::size_t n = conteudo.size();
    // custo[i] holds the fewest symbols for the first i characters, ending in subset B or in
    // subset C.
    std::vector<std::array<std::size_t, 2>> custo(n + 1, {infinito, infinito}); // [B, C]
    custo[0] = {0, 0};                                                          // the start symbol picks either
    const auto digito = [&](std::size_t i) { return conteudo[i] >= '0' && conteudo[i] <= '9'; };
    // Steps only lead to higher positions, so custo[i] is final once the switch between the
    // subsets has been tried. For "1234" the pairs give custo[2][1] = 1 and custo[4][1] = 2,
    // against 4 symbols in subset B.
    for (std::size_t i = 0; i <= n; ++i) {
        custo[i][0] = std::min(custo[i][0], custo[i][1] + 1);
        custo[i][1] = std::min(custo[i][1], custo[i][0] + 1);
        if (i < n) custo[i + 1][0] = std::min(custo[i + 1][0], custo[i][0] + 1);
        if (i + 1 < n && digito(i) && digito(i + 1)) custo[i + 2][1] = std::min(custo[i + 2][1], custo[i][1] + 1);
    }
    return std::min(custo[n][0], custo[n][1]);
}

} // namespace

TEST(LayoutCode128, AlphanumericKeysTakeTheFewestSymbols) {
    for (const std::string chave :
         {"35180812ABC34501DE35550010000476491552806940", "351808A1B2C3D4E5F635550010000476491552806940",
          "3518081A2B3C4D5E6F35550010000476491552806940", "351808ZZZZZZZZZZZZ62550010000476491552806943",
          "35180834128745000152550010000476491552806942"}) {
        const auto modules = ModulosCode128(chave);
        ASSERT_FALSE(modules.empty()) << chave;
        // Takes off the stop pattern, then the start and check symbols. The key with twelve Z
        // needs 3 pairs, a switch, 12 letters, a switch and 13 pairs: 30 symbols, or 365 modules.
        EXPECT_EQ((modules.size() - 13) / 11 - 2, simbolosMinimos(chave)) << chave;
        EXPECT_EQ(padrao(modules, modules.size() - 13, 13), kStop);
    }
}
