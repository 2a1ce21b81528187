// The text form of pages that golden files are made of: one line per page, band and element, stable numbers.
#include "danfe/layout/PageModel.h"

#include <gtest/gtest.h>

using namespace gondar::danfe;

namespace {

// Builds one band holding a box, a line, a text, bars and an image, with values picked to exercise
// rounding and escaping. The image has to stay last: both tests rely on that position.
Page pagina() {
    Page page;
    page.size = {793.7007874, 1122.519685};
    page.number = 2;
    page.count = 3;
    page.documentIndex = 1;
    TextElement text;
    // The top of 20.004 must come out as 20.00, which shows that coordinates are rounded to two
    // decimals.
    text.box = {10, 20.004, 100.5, 12};
    text.font = {FontFamily::Sans, 8.0, true};
    text.halign = HAlign::Right;
    text.valign = VAlign::Bottom;
    // The quotes, the backslash and the tab must each be escaped, the tab as \x09, so that an
    // element stays on one line.
    text.lines = {"VALOR \"A\"", "C:\\PASTA\tX"};
    text.lineHeight = 9.2;
    text.clip = true;
    text.color = 0x808080;
    BarsElement bars{{435, 5, 298, 40}, "12", {QRectF(438.78, 5, 2.1, 40), QRectF(442.5, 5, 1.05, 40)}};
    QImage image(2, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The band's top of -0.001 rounds to zero and must print as 0.00, without a minus sign.
    page.bands.push_back(
        PlacedBand{"rlbTeste",
                   BandKind::ColumnHeader,
                   -0.001,
                   31,
                   {BoxElement{{0, 12, 740, 19}, 0.0, true, 0xDDDDDD}, LineElement{{0, 6}, {740, 6}, 1.0, true}, text,
                    bars, ImageElement{{1, 2, 3, 4}, image}}});
    return page;
}

TEST(LayoutPageText, OneLinePerPageBandAndElement) {
    const std::string esperado =
        "page 2/3 doc 1 size 793.70 1122.52\n"
        "band rlbTeste column-header top 0.00 height 31.00\n"
        "  box 0.00 12.00 740.00 19.00 pen 0.00 fill #DDDDDD\n"
        "  line 0.00 6.00 740.00 6.00 pen 1.00 dotted\n"
        "  text 10.00 20.00 100.50 12.00 sans 8.00 bold right bottom step 9.20 clip color #808080 "
        "\"VALOR \\\"A\\\"\" \"C:\\\\PASTA\\x09X\"\n"
        "  bars 435.00 5.00 298.00 40.00 \"12\" 2 438.78+2.10 442.50+1.05 y 5.00 h 40.00\n";
    const std::string texto = SerializePage(pagina());
    // Fatal on purpose: the substr calls below throw when their start lies past the end of the
    // text.
    ASSERT_GT(texto.size(), esperado.size());
    EXPECT_EQ(texto.substr(0, esperado.size()), esperado);
    // Images are named by size and a digest of their pixels.
    const std::string imagem = "  image 1.00 2.00 3.00 4.00 2x1 ";
    EXPECT_EQ(texto.substr(esperado.size(), imagem.size()), imagem);
    // After the size come 16 digest characters and one line break.
    EXPECT_EQ(texto.size(), esperado.size() + imagem.size() + 16 + 1);
    EXPECT_EQ(texto.back(), '\n');
    EXPECT_EQ(SerializePages({pagina(), pagina()}), texto + texto);
}

TEST(LayoutPageText, DifferentImagesGiveDifferentDigests) {
    auto outra = pagina();
    auto& image = std::get<ImageElement>(outra.bands[0].elements.back()).image;
    // The size stays 2x1 and one pixel turns from red to blue, so only the digest can tell the
    // pages apart.
    image.setPixel(0, 0, qRgb(0, 0, 255));
    EXPECT_NE(SerializePage(outra), SerializePage(pagina()));
}

} // namespace
