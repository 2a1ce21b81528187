// The recipient box and the pickup and delivery boxes, on page 1.
#include "danfe/layout/Bands.h"

namespace gondar::danfe {

namespace {

// Draws the box that pickup and delivery share; the two differ in band name, title and values. The
// frame runs from 16 to 106 (16 + 90) in a band 112 high, which leaves 6 units before the next
// band.
Band local(const char* nome, const char* titulo, const ValoresLocal& local) {
    Band band{nome, BandKind::Title, 112.0, {}};
    Desenho d(band);
    d.Titulo(1, 1, titulo);
    d.Quadro(0, 16, kLarguraQuadro, 90);
    d.LinhaH(0, kLarguraQuadro, 46);
    d.LinhaH(0, kLarguraQuadro, 76);
    // Each cell starts where its neighbour ends and the last ends at 740, the frame's width. The
    // row's top and bottom must match the frame and the rule at 46, or captions and values drift
    // off the lines.
    d.LinhaDeCelulas(16, 46,
                     {{0, 523, "NOME / RAZÃO SOCIAL", local.nome, HAlign::Left},
                      {523, 647, "CNPJ / CPF", local.cnpjCpf, HAlign::Center},
                      {647, 740, "INSCRIÇÃO ESTADUAL", local.inscricaoEstadual, HAlign::Left}});
    d.LinhaDeCelulas(46, 76,
                     {{0, 480, "ENDEREÇO", local.endereco, HAlign::Left},
                      {480, 647, "BAIRRO / DISTRITO", local.bairro, HAlign::Left},
                      {647, 740, "CEP", local.cep, HAlign::Left}});
    d.LinhaDeCelulas(76, 106,
                     {{0, 610, "MUNICÍPIO", local.municipio, HAlign::Left},
                      {610, 647, "UF", local.uf, HAlign::Left},
                      {647, 740, "TELEFONE / FAX", local.telefone, HAlign::Left}});
    return band;
}

} // namespace

// The frame runs from 11 to 103, split at 42 and 72 into rows of 31, 30 and 31 units. Moving a
// rule means moving the bounds of the rows on both sides of it; the band's height of 105 leaves 2
// units below the frame.
Band Destinatario(const DadosDanfe& dados) {
    const auto& dest = dados.destinatario;
    Band band{"rlbDestinatario", BandKind::Title, 105.0, {}};
    Desenho d(band);
    d.Titulo(1, 0, "DESTINATÁRIO / REMETENTE");
    d.Quadro(0, 11, kLarguraQuadro, 92);
    d.LinhaH(0, kLarguraQuadro, 42);
    d.LinhaH(0, kLarguraQuadro, 72);
    d.LinhaDeCelulas(11, 42,
                     {{0, 522, "NOME / RAZÃO SOCIAL", dest.nome, HAlign::Left},
                      {522, 647, "CNPJ / CPF", dest.cnpjCpf, HAlign::Center},
                      {647, 740, "DATA DA EMISSÃO", dest.dataEmissao, HAlign::Left}});
    d.LinhaDeCelulas(42, 72,
                     {{0, 410, "ENDEREÇO", dest.endereco, HAlign::Left},
                      {410, 574, "BAIRRO / DISTRITO", dest.bairro, HAlign::Left},
                      {574, 647, "CEP", dest.cep, HAlign::Center},
                      {647, 740, "DATA SAÍDA / ENTRADA", dest.dataSaidaEntrada, HAlign::Left}});
    d.LinhaDeCelulas(72, 103,
                     {{0, 316, "MUNICÍPIO", dest.municipio, HAlign::Left},
                      {316, 473, "FONE / FAX", dest.foneFax, HAlign::Left},
                      {473, 522, "UF", dest.uf, HAlign::Left},
                      {522, 647, "INSCRIÇÃO ESTADUAL", dest.inscricaoEstadual, HAlign::Left},
                      {647, 740, "HORA DA SAÍDA", dest.horaSaida, HAlign::Left}});
    return band;
}

// Builds the band whether or not the location is to be printed; titulos in the portrait layout
// tests the impresso flag first.
Band Retirada(const DadosDanfe& dados) {
    return local("rlbRetirada", "INFORMAÇÕES DO LOCAL DE RETIRADA", dados.retirada);
}

// Like Retirada, relies on the caller to test impresso.
Band Entrega(const DadosDanfe& dados) {
    return local("rlbEntrega", "INFORMAÇÕES DO LOCAL DE ENTREGA", dados.entrega);
}

} // namespace gondar::danfe
