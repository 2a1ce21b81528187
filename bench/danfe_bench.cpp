// DANFe output speed: PDF pages per second for a one-page and a 50-item multi-page document, through the PDF writer of
// the page model and through QPainter into QPdfWriter, each against painting the same page model into an in-memory
// image in the same run, and the PDF size per page of both.
#include "bench/BenchClock.h"
#include "danfe/layout/PortraitLayout.h"
#include "danfe/output/PdfDocumentInfo.h"
#include "danfe/output/PdfModelWriter.h"
#include "danfe/paint/PagePainter.h"
#include "tests/support/QtPdfReference.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>

using namespace gondar;
using namespace gondar::danfe;

namespace {

// Each measurement keeps the fastest of this many runs, so a passing load on the machine must hit
// all five to show.
constexpr int kRodadas = 5;
constexpr int kRepeticoes = 10; // documents per timed run

// Returns the first document of a sample by value, because the list that read it dies with this
// call. A sample that cannot be loaded ends the program with code 1: without it there is nothing
// to measure.
nfe::TNFe carregar(const char* arquivo) {
    nfe::TNotasFiscais notas;
    const auto caminho = std::filesystem::path(GONDAR_TESTDATA_DIR) / "nfe" / arquivo;
    if (!notas.LoadFromFile(caminho.string())) {
        std::fprintf(stderr, "sample not found: %s\n", caminho.string().c_str());
        std::exit(1);
    }
    return notas[0].NFe;
}

void pintarEmImagens(const std::vector<Page>& pages) {
    // 794 x 1123 pixels is an A4 page at 96 dpi (210 / 25.4 * 96 = 793.7). One image serves all
    // pages, so it must be filled white before each or the previous page would show through.
    QImage image(794, 1123, QImage::Format_RGB32);
    for (const auto& page : pages) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PintarPaginaNoDispositivo(painter, page);
    }
}

qint64 gravarPdfEmMemoria(const std::vector<Page>& pages, const InformacoesPdf& info) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    GravarPdf(pages, buffer, info);
    return buffer.size();
}

// The layout is made once, outside the clocks, and all three outputs consume the same pages; only
// the last measurement times the layout itself.
void medir(const char* nome, const nfe::TNFe& nota) {
    const RendererSettings settings;
    const auto pages = LayoutRetrato(nota, settings);
    const auto info = InformacoesDocumentoPdf(nota, QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Pages per timed run: a 3-page document gives 30, and a best run of 0.5 s then prints as 60
    // pages per second.
    const double paginas = static_cast<double>(pages.size()) * kRepeticoes;

    // Overwritten on each repetition, so it ends as the size of one document, not the sum of ten.
    qint64 tamanho = 0;
    const double pdf = bench::bestSeconds(kRodadas, [&] {
        for (int i = 0; i < kRepeticoes; ++i)
            tamanho = PdfDoModelo(pages, info).size();
    });
    qint64 tamanhoPintado = 0;
    const double pintado = bench::bestSeconds(kRodadas, [&] {
        for (int i = 0; i < kRepeticoes; ++i)
            tamanhoPintado = gravarPdfEmMemoria(pages, info);
    });
    const double imagem = bench::bestSeconds(kRodadas, [&] {
        for (int i = 0; i < kRepeticoes; ++i)
            pintarEmImagens(pages);
    });
    const double layout = bench::bestSeconds(kRodadas, [&] {
        for (int i = 0; i < kRepeticoes; ++i)
            LayoutRetrato(nota, settings);
    });

    std::printf("%s: %zu page(s)\n", nome, pages.size());
    bench::printRatio("  PDF of the page model vs painting into a QImage", pdf, imagem, "image");
    bench::printRatio("  QPainter into QPdfWriter vs painting into a QImage", pintado, imagem, "image");
    std::printf("  PDF pages per second %.1f (QPdfWriter %.1f), image pages per second %.1f, layout %.2f ms per "
                "document\n",
                paginas / pdf, paginas / pintado, paginas / imagem, layout * 1e3 / kRepeticoes);
    // Sizes are per page of a single document: 30,720 bytes over 3 pages print as 10.0 KB. The
    // total in brackets belongs to the page model's writer.
    std::printf("  PDF size %.1f KB per page (QPdfWriter %.1f KB; %lld bytes in all)\n",
                static_cast<double>(tamanho) / 1024.0 / static_cast<double>(pages.size()),
                static_cast<double>(tamanhoPintado) / 1024.0 / static_cast<double>(pages.size()),
                static_cast<long long>(tamanho));
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when built; with
    // "offscreen" the bench runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    medir("one item (nfelib_nfeproc_sp_1item.xml)", carregar("nfelib_nfeproc_sp_1item.xml"));
    medir("50 items (br_danfe_v310_nfe_50items.xml)", carregar("br_danfe_v310_nfe_50items.xml"));
    return 0;
}
