// The Code 128 symbols of the key box as bars of the page model.
#include "CaseNames.h"
#include "danfe/layout/Code128.h"

#include <gtest/gtest.h>

using namespace gondar::danfe;

namespace {

std::string padrao(const std::vector<bool>& modules, std::size_t from, std::size_t n) {
    std::string out;
    for (std::size_t i = from; i < from + n && i < modules.size(); ++i)
        out += modules[i] ? '1' : '0';
    return out;
}

const std::string kStartC = "11010011100";
const std::string kStop = "1100011101011";

struct CasoCodigo {
    std::string conteudo;
    std::size_t modulos; // start, one symbol per digit pair, check symbol, stop
};

void PrintTo(const CasoCodigo& c, std::ostream* out) {
    *out << c.conteudo << " -> " << c.modulos << " modulos";
}

class LayoutCode128 : public ::testing::TestWithParam<CasoCodigo> {};

TEST_P(LayoutCode128, DigitsAreEncodedInSubsetCThroughout) {
    const auto modules = ModulosCode128(GetParam().conteudo);
    ASSERT_EQ(modules.size(), GetParam().modulos);
    EXPECT_EQ(padrao(modules, 0, 11), kStartC);
    EXPECT_EQ(padrao(modules, modules.size() - 13, 13), kStop);
    // Every symbol between start and stop is 11 modules starting with a bar and ending with a space.
    for (std::size_t i = 11; i + 13 < modules.size(); i += 11) {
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
    const double modulo = (area.width() - 2 * quieta) / static_cast<double>(modules.size());
    EXPECT_NEAR(element.bars.front().left(), area.left() + quieta, 1e-9);
    EXPECT_NEAR(element.bars.back().right(), area.right() - quieta, 1e-9);
    double preto = 0;
    std::size_t barrasNosModulos = 0;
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
    EXPECT_NEAR(preto, modulo * static_cast<double>(modulosPretos), 1e-6);
}

TEST(LayoutCode128, NothingToEncodeGivesNoBars) {
    EXPECT_TRUE(ModulosCode128("").empty());
    EXPECT_TRUE(CodigoDeBarras128("", {0, 0, 100, 20}, 0).bars.empty());
}

} // namespace
