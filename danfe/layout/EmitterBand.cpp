// The emitter and identification band, repeated at the top of every page.
#include "danfe/layout/Bands.h"
#include "danfe/layout/Code128.h"
#include "danfe/layout/Fonts.h"

namespace gondar::danfe {

namespace {

// The upper boxes run from y 0 to 116; the lower part adds 60 and ends at 176, inside the band's
// 180.
constexpr double kAlturaSuperior = 116.0;
// These x positions split the upper part: emitter 0 to 273, title 273 to 429, key 429 to 740.
constexpr double kFimEmitente = 273.0;
constexpr double kInicioChave = 429.0;
constexpr double kFimChave = 740.0;
constexpr double kXLogo = 5.0;
constexpr double kTopoLogo = 15.0;
constexpr double kLadoLogo = 96.0; // square area: a logo fills it in its longer direction

// The break goes in only when there is text before it, so empty lines at the front leave no gap at
// the top of the address.
std::string juntarLinhas(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const auto& linha : linhas)
        texto += (texto.empty() ? "" : "\r\n") + linha;
    return texto;
}

// The logo keeps its aspect inside its area, centred.
QRectF caixaDoLogo(const QImage& logo) {
    const QRectF area(kXLogo, kTopoLogo, kLadoLogo, kLadoLogo);
    QSizeF tamanho = QSizeF(logo.size());
    // A logo of 200 by 100 becomes 96 by 48 and, centred on (53, 63), starts at x 5, y 39.
    tamanho.scale(area.size(), Qt::KeepAspectRatio);
    return {area.center().x() - tamanho.width() / 2.0, area.center().y() - tamanho.height() / 2.0, tamanho.width(),
            tamanho.height()};
}

void quadroEmitente(Desenho& d, const DadosDanfe& dados) {
    d.Quadro(0, 0, kFimEmitente, kAlturaSuperior);
    d.Legenda(3, 3, "IDENTIFICAÇAO DO EMITENTE");
    // With a logo on the left, name and address take the rest of the box.
    double x = 8;
    if (!dados.logo.isNull()) {
        d.Adicionar(ImageElement{caixaDoLogo(dados.logo), dados.logo});
        // The text now starts at 105 and is 161 wide instead of 258; its right edge stays at 266,
        // clear of the frame at 273.
        x = kXLogo + kLadoLogo + 4;
    }
    const double largura = 266 - x;
    d.TextoQueCabe({x, 18, largura, 32}, dados.emitente.nome, fontes::Serif(PontosParaUnidades(8), true),
                   HAlign::Center, VAlign::Center);
    d.TextoQueCabe({x, 50, largura, 52}, juntarLinhas(dados.emitente.endereco), fontes::Serif(PontosParaUnidades(7)),
                   HAlign::Center);
}

void areaDanfe(Desenho& d, const DadosDanfe& dados) {
    // Only the top edge is drawn here: the emitter and key frames close the sides, and the frame
    // of parteInferior closes the bottom.
    d.LinhaH(kFimEmitente, kInicioChave, 0);
    const auto titulo = fontes::Serif(19, true);
    d.Texto({276, 6, 150, AlturaLinha(titulo)}, "DANFE", titulo, HAlign::Center);
    const auto subtitulo = fontes::Serif(9, true);
    d.Texto({276, 28, 150, AlturaLinha(subtitulo)}, "DOCUMENTO AUXILIAR DA", subtitulo, HAlign::Center);
    d.Texto({276, 40, 150, AlturaLinha(subtitulo)}, "NOTA FISCAL ELETRÔNICA", subtitulo, HAlign::Center);
    d.Rotulo(292, 55, "0 - ENTRADA", fontes::Serif(9));
    d.Rotulo(292, 67, "1 - SAÍDA", fontes::Serif(9));
    d.Quadro(378, 54, 25, 25);
    d.Texto({378, 54, 25, 25}, dados.identificacao.entradaSaida, fontes::Serif(16, true), HAlign::Center,
            VAlign::Center);
    // The number stands at the left of this row; NumeroDaFolha later puts the page count on the
    // same row, ending at x 426.
    d.Rotulo(276, 82, dados.identificacao.numero, fontes::Serif(13, true));
    d.Rotulo(318, 98, dados.identificacao.serie, fontes::Serif(13));
}

// The key text starts at the value font and shrinks a point at a time while it comes closer than 10 units to the
// box's right edge.
FontSpec fonteDaChave(const std::string& chave) {
    FontSpec font = fontes::Valor();
    // This is 586, the centre of the 300-wide box in which quadroChave sets the key. With the
    // limit at 730 the text may be 288 wide at most; if that box moves, these numbers must follow.
    const double centro = (436.0 + 736.0) / 2.0;
    // The floor of one point ends the loop even for a text that never fits.
    while (font.size > PontosParaUnidades(1) && centro + LarguraTexto(font, chave) / 2.0 > kFimChave - 10.0)
        font.size -= PontosParaUnidades(1);
    return font;
}

void quadroChave(Desenho& d, const ValoresQuadroChave& chave) {
    d.Quadro(kInicioChave, 0, kFimChave - kInicioChave, kAlturaSuperior);
    d.LinhaH(kInicioChave, kFimChave, 48);
    d.LinhaH(kInicioChave, kFimChave, 78);
    d.Adicionar(CodigoDeBarras128(chave.codigoBarras, {435, 5, 298, 40}, MmParaUnidades(1)));
    d.Legenda(432, 51, "CHAVE DE ACESSO");
    const auto fonteChave = fonteDaChave(chave.chaveDeAcesso);
    d.Texto({436, 61, 300, AlturaLinha(fonteChave)}, chave.chaveDeAcesso, fonteChave, HAlign::Center);
    // The second barcode and the consultation lines use the same space below y 78, so only one of
    // them is drawn.
    if (chave.segundoCodigoBarras) {
        d.Adicionar(CodigoDeBarras128(chave.segundoCodigoBarrasConteudo, {512, 81, 144, 33}, 0));
        return;
    }
    const auto consulta = fontes::Serif(9);
    const double linhas[] = {80, 91, 103};
    // There are three line positions, so a larger visible count is cut to three.
    for (int i = 0; i < chave.linhasConsultaVisiveis && i < 3; ++i)
        d.Texto({436, linhas[i], 300, AlturaLinha(consulta)}, chave.linhasConsulta[static_cast<std::size_t>(i)],
                consulta, HAlign::Center);
}

void parteInferior(Desenho& d, const DadosDanfe& dados) {
    const auto& id = dados.identificacao;
    const auto& chave = dados.quadroChave;
    d.Quadro(0, kAlturaSuperior, kLarguraQuadro, 60);
    d.LinhaH(0, kLarguraQuadro, 146);
    // A hidden protocol leaves its cell in the row with empty caption and value, so the layout of
    // the row does not depend on it.
    d.LinhaDeCelulas(kAlturaSuperior, 146,
                     {{0, kInicioChave, "NATUREZA DE OPERAÇÃO", id.naturezaOperacao, HAlign::Left},
                      {kInicioChave, kFimChave, chave.protocoloVisivel ? chave.protocoloLegenda : "",
                       chave.protocoloVisivel ? chave.protocoloValor : "", HAlign::Left}});
    d.LinhaDeCelulas(146, 176,
                     {{0, 247, "INSCRIÇÃO ESTADUAL", id.inscricaoEstadual, HAlign::Left},
                      {247, 493, "INSCRIÇÃO ESTADUAL DO SUBST. TRIB.", id.inscricaoEstadualSubstituto, HAlign::Left},
                      {493, 740, "CNPJ / CPF", id.cnpjCpf, HAlign::Center}});
}

} // namespace

// The page count is left out, so this band can be built before the number of pages is known;
// NumeroDaFolha supplies it.
Band Emitente(const DadosDanfe& dados) {
    Band band{"rlbEmitente", BandKind::Header, 180.0, {}};
    Desenho d(band);
    quadroEmitente(d, dados);
    areaDanfe(d, dados);
    quadroChave(d, dados.quadroChave);
    parteInferior(d, dados);
    return band;
}

// Name, kind and height equal those of the band from Emitente, so the coordinates here are the
// same as there and the text falls into the free space of the title area.
Band NumeroDaFolha(int pagina, int ultimaPagina) {
    Band band{"rlbEmitente", BandKind::Header, 180.0, {}};
    const auto font = fontes::Serif(15);
    const std::string texto = "fl. " + std::to_string(pagina) + "/" + std::to_string(ultimaPagina);
    // The box is exactly as wide as the text and ends at 426, 3 units before the key frame: a
    // longer count such as 10/12 grows to the left, towards the document number.
    const double largura = LarguraTexto(font, texto);
    Desenho(band).Texto({426 - largura, 82, largura, AlturaLinha(font)}, texto, font, HAlign::Right);
    return band;
}

} // namespace gondar::danfe
