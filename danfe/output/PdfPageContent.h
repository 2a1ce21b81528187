#pragma once
// The content stream of one page of the model, in layout units with y down, and what it refers to: the four
// standard fonts by number and the images it draws, compressed for their own objects.
#include "danfe/layout/PageModel.h"

#include <string>
#include <vector>

namespace gondar::danfe {

inline constexpr double kPontosPorUnidade = 72.0 / 96.0;

struct ImagemPdf {
    std::string rgb;  // compressed
    std::string alfa; // compressed; empty without transparency
    int largura = 0;
    int altura = 0;
};

// The content stream of a page; its images are named /Im<n> counting on from the `imagensAntes` of earlier pages.
struct ConteudoPdf {
    std::string fluxo; // not compressed
    std::vector<ImagemPdf> imagens;
};

// `buffer` lends its memory to the stream: a writer that hands the last page's stream back spares the allocator a
// large block per page.
ConteudoPdf ConteudoDaPagina(const Page& page, int imagensAntes, std::string buffer = {});

// The PDF name of a face (/Times-Roman, /Helvetica-Bold...) and its resource number /F0../F3.
const char* NomeDaFontePdf(const FontSpec& font);
int IndiceDaFontePdf(const FontSpec& font);

// Short decimal text of a number and a space, whatever the process locale.
void NumeroPdf(std::string& out, double valor);

} // namespace gondar::danfe
