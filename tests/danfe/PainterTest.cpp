// Painting page models onto images: what the painter draws where, at the device's resolution.
#include "DanfeDocuments.h"
#include "LayoutTestSupport.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PageGeometry.h"
#include "danfe/layout/PortraitLayout.h"
#include "danfe/layout/TextPlacement.h"
#include "danfe/paint/PagePainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// 96 dots per inch over 0.0254 metres per inch gives 3779.5, rounded up. At this resolution one
// layout unit is one pixel, so the tests can use unit coordinates as pixel positions.
constexpr int kDpm96 = 3780; // dots per metre of a 96-dpi image

// The resolution is set explicitly because the painter scales by it, and the fill is needed
// because a new QImage holds uninitialised pixels.
QImage imagem(int largura, int altura, int dpm = kDpm96) {
    QImage image(largura, altura, QImage::Format_RGB32);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

// The single band starts at top 0 and covers the whole 200 by 100 page.
Page paginaCom(std::vector<Element> elements) {
    Page page;
    page.size = {200, 100};
    page.bands.push_back(PlacedBand{"teste", BandKind::Detail, 0, 100, std::move(elements)});
    return page;
}

// The painter ends when it goes out of scope, so the image is finished and free to be read once
// this returns.
void pintar(QImage& image, const Page& page) {
    QPainter painter(&image);
    PintarPaginaNoDispositivo(painter, page);
}

// Counts pixels darker than mid grey, so faint smoothing at glyph edges is ignored. QRect's bottom
// and right are the last row and column inside it, hence the inclusive loops. The area must lie
// within the image.
int pixelsEscuros(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

TEST(Painter, FillsBoxesWithTheirColourAndBarsInBlack) {
    auto image = imagem(200, 100);
    BarsElement bars;
    bars.bars = {QRectF(150, 10, 4, 30), QRectF(160, 10, 2, 30)};
    pintar(image, paginaCom({BoxElement{{10, 10, 40, 20}, 0.0, true, kCinzaLinha}, bars}));
    // The mask drops the alpha byte, which the colour constants do not carry.
    EXPECT_EQ(image.pixel(30, 20) & 0xFFFFFF, kCinzaLinha);
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(qGray(image.pixel(151, 20)), 0);
    // Column 156 lies in the gap between the bars, which cover 150 to 154 and 160 to 162.
    EXPECT_EQ(qGray(image.pixel(156, 20)), 255);
    EXPECT_EQ(qGray(image.pixel(160, 20)), 0);
}

TEST(Painter, DrawsImagesScaledToTheirRectangle) {
    QImage vermelha(2, 2, QImage::Format_RGB32);
    vermelha.fill(Qt::red);
    auto image = imagem(200, 100);
    pintar(image, paginaCom({ImageElement{{100, 50, 40, 20}, vermelha}}));
    EXPECT_EQ(image.pixel(120, 60), qRgb(255, 0, 0));
    // The image covers x 100 to 140 and y 50 to 70; this pixel is just left of it and the next
    // just past its lower right corner.
    EXPECT_EQ(image.pixel(99, 60), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(141, 71), qRgb(255, 255, 255));
}

TEST(Painter, ScalesUnitsToTheResolutionOfTheDevice) {
    // At 192 dpi every unit takes two pixels.
    auto image = imagem(400, 200, 2 * kDpm96);
    // The box spans 10 to 50 by 10 to 30 units, so 20 to 100 by 20 to 60 pixels. The four points
    // below lie just outside and just inside two opposite corners; without scaling, 15,15 would be
    // grey.
    pintar(image, paginaCom({BoxElement{{10, 10, 40, 20}, 0.0, true, kCinzaTitulo}}));
    EXPECT_EQ(image.pixel(15, 15) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(22, 22) & 0xFFFFFF, kCinzaTitulo);
    EXPECT_EQ(image.pixel(98, 58) & 0xFFFFFF, kCinzaTitulo);
    EXPECT_EQ(image.pixel(102, 62) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Painter, DrawsTextInsideItsBoxAndClipsWhatOverflows) {
    const auto font = fontes::Serif(16, true);
    // Twelve bold capitals at size 16 are far wider than the 60 units of the box, so CriarTexto
    // turns clipping on.
    auto texto = CriarTexto({20, 20, 60, AlturaLinha(font)}, {"MMMMMMMMMMMM"}, font, HAlign::Left, VAlign::Top);
    ASSERT_TRUE(texto.clip);
    auto image = imagem(200, 100);
    pintar(image, paginaCom({texto}));
    EXPECT_GT(pixelsEscuros(image, QRect(20, 20, 60, 18)), 100);
    // The box ends at x 80; starting at 82 leaves room for smoothing at the edge.
    EXPECT_EQ(pixelsEscuros(image, QRect(82, 0, 118, 100)), 0);

    // The same text without clipping must spill over, which proves that the clip, not a short
    // text, kept that area blank.
    texto.clip = false;
    auto semRecorte = imagem(200, 100);
    pintar(semRecorte, paginaCom({texto}));
    EXPECT_GT(pixelsEscuros(semRecorte, QRect(82, 20, 100, 18)), 50);
}

TEST(Painter, RightAlignedTextEndsAtTheRightOfItsBox) {
    const auto font = fontes::Serif(12);
    const auto texto = CriarTexto({10, 10, 150, 20}, {"1.234,56"}, font, HAlign::Right, VAlign::Bottom);
    auto image = imagem(200, 100);
    pintar(image, paginaCom({texto}));
    // Ends up as the rightmost column with dark pixels. It stays 0 if nothing was drawn, which
    // fails the check against 160, the box's left of 10 plus its width of 150.
    int direita = 0;
    for (int x = 0; x < 200; ++x)
        if (pixelsEscuros(image, QRect(x, 0, 1, 100)) > 0) direita = x;
    EXPECT_NEAR(direita, 160, 2);
    EXPECT_EQ(pixelsEscuros(image, QRect(0, 0, 100, 100)), 0);
    // Bottom-aligned: nothing in the upper part of the box.
    EXPECT_EQ(pixelsEscuros(image, QRect(0, 0, 200, 12)), 0);
}

TEST(Painter, ShadedItemRowsShowTheirGreyWhereNoTextCovers) {
    auto nota = notaAutorizada();
    for (int i = 0; i < 4; ++i)
        novoItem(nota, "ITEM " + std::to_string(i));
    const auto pages = LayoutRetrato(nota, RendererSettings{});
    // A4 at 96 dpi is 793.7 by 1122.5 pixels, rounded up so that no part of the page is lost.
    auto image = imagem(794, 1123);
    pintar(image, pages[0]);
    const auto linhas = bandas(pages[0], "rlbItens");
    ASSERT_EQ(linhas.size(), 4u);
    // The description text is 165 wide from x 57.5, so the rest of its column (to x 243) is background.
    const int x = static_cast<int>(AreaImprimivel({}).left() + 235);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const int y = static_cast<int>(linhas[i]->top + linhas[i]->height / 2);
        // Shading alternates from the second row: rows 0 and 2 are white, rows 1 and 3 grey.
        EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, i % 2 == 1 ? kCinzaLinha : 0xFFFFFFu) << i;
    }
}

TEST(Painter, APageOfTheLayoutLeavesTheMarginsBlank) {
    auto nota = notaAutorizada();
    novoItem(nota);
    const auto pages = LayoutRetrato(nota, RendererSettings{});
    auto image = imagem(794, 1123);
    pintar(image, pages[0]);
    const QRectF area = AreaImprimivel({});
    // The blank areas stop a pixel short of the printable area, since a frame line on its edge may
    // spread into the neighbouring pixel.
    EXPECT_EQ(pixelsEscuros(image, QRect(0, 0, 794, static_cast<int>(area.top()) - 1)), 0);
    EXPECT_EQ(pixelsEscuros(image, QRect(0, 0, static_cast<int>(area.left()) - 1, 1123)), 0);
    EXPECT_EQ(pixelsEscuros(image, QRect(static_cast<int>(area.left() + kLarguraBanda) + 1, 0, 20, 1123)), 0);
    // Without this a page on which nothing was painted would pass the margin checks.
    EXPECT_GT(pixelsEscuros(image, QRect(0, 0, 794, 1123)), 10000);
}

} // namespace
