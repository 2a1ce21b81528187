// The receipt stub and its divider, printed at the top of page 1.
#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"

namespace gondar::danfe {

// The stub is 57 units high, all of it frame. The vertical rule at 602 separates the receipt text
// from the invoice number; the texts on the right are centred in a box from 602 to 740 (602 +
// 138).
Band ReciboHeader(const DadosDanfe& dados) {
    Band band{"rlbReciboHeader", BandKind::Header, 57.0, {}};
    Desenho d(band);
    d.Quadro(0, 0, kLarguraQuadro, 57);
    d.LinhaV(602, 0, 57);
    // Ends one unit past the vertical rule at 602, so the two lines meet.
    d.LinhaH(0, 603, 25);

    const auto frase = fontes::Serif(7);
    d.Texto({4, 4, 594, AlturaLinha(frase)}, dados.canhoto.frase, frase, HAlign::Left);
    const auto resumo = fontes::Serif(8);
    d.Texto({60, 14, 486, AlturaLinha(resumo)}, dados.canhoto.resumo, resumo, HAlign::Center);

    d.LinhaV(102, 25, 57);
    d.Legenda(3, 26, "DATA DE RECEBIMENTO");
    d.Legenda(105, 26, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR");

    const auto nfe = fontes::Serif(15);
    d.Texto({602, 2, 138, AlturaLinha(nfe)}, "NF-e", nfe, HAlign::Center);
    const auto numero = fontes::Serif(13, true);
    d.Texto({602, 20, 138, AlturaLinha(numero)}, dados.canhoto.numero, numero, HAlign::Center);
    const auto serie = fontes::Serif(13);
    d.Texto({602, 37, 138, AlturaLinha(serie)}, dados.canhoto.serie, serie, HAlign::Center);
    return band;
}

// The rule lies 6 units down a 16-unit band, which leaves 10 units before the emitter band that
// the flow places next.
Band DivisaoRecibo() {
    Band band{"rlbDivisaoRecibo", BandKind::Header, 16.0, {}};
    Desenho(band).LinhaH(0, kLarguraQuadro, 6, true);
    return band;
}

} // namespace gondar::danfe
