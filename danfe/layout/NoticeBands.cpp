// The denial banner and the contingency notice, above the items heading on every page.
#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"

namespace gondar::danfe {

Band CanceladaDenegada() {
    Band band{"rlbCanceladaDenegada", BandKind::ColumnHeader, 30.0, {}};
    Desenho d(band);
    // The strip runs from 5 to 25 and leaves 5 units free on either side in the band of 30. It is
    // added before the text so as not to cover it.
    d.Preenchimento(0, 5, kLarguraQuadro, 20, kCinzaFaixa);
    d.Texto({0, 5, kLarguraQuadro, 20}, "NF-e DENEGADA", fontes::Serif(16, true), HAlign::Center, VAlign::Center);
    return band;
}

Band AvisoContingencia(const DadosDanfe& dados) {
    const auto& chave = dados.quadroChave;
    Band band{"rlbAvisoContingencia", BandKind::ColumnHeader, 36.0, {}};
    Desenho d(band);
    d.Preenchimento(0, 0, kLarguraQuadro, 19, kCinzaFaixa);
    d.Texto({0, 0, kLarguraQuadro, 19}, chave.avisoContingenciaTexto, fontes::Serif(16, true), HAlign::Center,
            VAlign::Center);
    const auto linha = fontes::Valor();
    // This line starts at 22, below the grey strip that ends at 19, so it stands on white; its
    // height has to fit in the 14 units left of the band's 36.
    d.Texto({0, 22, kLarguraQuadro, AlturaLinha(linha)}, chave.linhaEntradaContingencia, linha, HAlign::Center);
    return band;
}

} // namespace gondar::danfe
