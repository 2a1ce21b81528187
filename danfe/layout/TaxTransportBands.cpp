// The CÁLCULO DO IMPOSTO and TRANSPORTADOR / VOLUMES TRANSPORTADOS boxes, on page 1.
#include "danfe/layout/Bands.h"

#include <algorithm>

namespace gondar::danfe {

namespace {

constexpr double kAlturaVolume = 14.0;

// Gives five cells, or six when the approximate taxes are shown. Both forms start the products
// total at 573, above the invoice total in row 2; the six-cell form shares all its column edges
// with that row.
std::vector<Celula> primeiraLinhaImposto(const ValoresImposto& imposto) {
    const auto R = HAlign::Right;
    if (imposto.exibeTributosAproximados)
        return {{0, 112, "BASE DE CÁLCULO DO ICMS", imposto.baseCalculoIcms, R},
                {112, 228, "VALOR DO ICMS", imposto.valorIcms, R},
                {228, 344, "BASE CÁLC. ICMS SUBST.", imposto.baseCalculoIcmsSubst, R},
                {344, 460, "VALOR DO ICMS SUBST.", imposto.valorIcmsSubst, R},
                {460, 573, "VALOR APROX. DOS TRIBUTOS", imposto.valorTributosAproximados, R},
                {573, 740, "VALOR TOTAL DOS PRODUTOS", imposto.valorTotalProdutos, R}};
    return {{0, 141, "BASE DE CÁLCULO DO ICMS", imposto.baseCalculoIcms, R},
            {141, 285, "VALOR DO ICMS", imposto.valorIcms, R},
            {285, 429, "BASE CÁLC. ICMS SUBST.", imposto.baseCalculoIcmsSubst, R},
            {429, 573, "VALOR DO ICMS SUBST.", imposto.valorIcmsSubst, R},
            {573, 740, "VALOR TOTAL DOS PRODUTOS", imposto.valorTotalProdutos, R}};
}

// Row 3, for an invoice with the reform's totals: the totals share the width left of the invoice total's column, and
// the total with IBS, CBS and IS, when it differs from the invoice total, stands right under it.
std::vector<Celula> linhaReforma(const ValoresImposto& imposto) {
    // An empty string means there is no separate total to show.
    const bool comTotal = !imposto.valorTotalComTributos.empty();
    const double fim = comTotal ? 573.0 : kLarguraQuadro;
    std::vector<Celula> celulas;
    const auto& totais = imposto.totaisReforma;
    // With the total shown, three entries get 573 / 3 = 191 units each: 0 to 191, 191 to 382 and
    // 382 to 573. Without it, four entries share 740 at 185 each. The empty case is caught first
    // to avoid dividing by zero.
    const double largura = totais.empty() ? 0.0 : fim / static_cast<double>(totais.size());
    for (std::size_t i = 0; i < totais.size(); ++i) {
        const double x0 = largura * static_cast<double>(i);
        // The last cell ends exactly at fim instead of at a computed sum, so rounding leaves no
        // gap at the column edge.
        celulas.push_back(
            {x0, i + 1 == totais.size() ? fim : x0 + largura, totais[i].legenda, totais[i].valor, HAlign::Right});
    }
    // With no other totals, this cell takes the whole width. With neither, the list stays empty
    // and Imposto leaves out the row.
    if (comTotal)
        celulas.push_back({totais.empty() ? 0.0 : 573.0, kLarguraQuadro, "VALOR TOTAL C/ IBS, CBS E IS",
                           imposto.valorTotalComTributos, HAlign::Right});
    return celulas;
}

// Serves both passes of Transporte with the same column edges: once with captions and blank
// values, then without captions for each volume's values.
std::vector<Celula> celulasVolume(const LinhaVolume& volume, bool comLegendas) {
    auto legenda = [comLegendas](const char* texto) { return comLegendas ? std::string(texto) : std::string(); };
    return {{0, 91, legenda("QUANTIDADE"), volume.quantidade, HAlign::Right},
            {91, 226, legenda("ESPÉCIE"), volume.especie, HAlign::Left},
            {226, 356, legenda("MARCA"), volume.marca, HAlign::Left},
            {356, 487, legenda("NUMERAÇÃO"), volume.numeracao, HAlign::Left},
            {487, 614, legenda("PESO BRUTO"), volume.pesoBruto, HAlign::Right},
            {614, 740, legenda("PESO LÍQUIDO"), volume.pesoLiquido, HAlign::Right}};
}

} // namespace

Band Imposto(const DadosDanfe& dados) {
    const auto& imposto = dados.imposto;
    const auto R = HAlign::Right;
    const std::vector<Celula> reforma = linhaReforma(imposto);
    // The reform row adds 30 units to band and frame alike: the band grows from 74 to 104 and the
    // frame's bottom moves from 72 to 102.
    const double extra = reforma.empty() ? 0.0 : 30.0;
    Band band{"rlbImposto", BandKind::Title, 74.0 + extra, {}};
    Desenho d(band);
    d.Titulo(1, 1, "CÁLCULO DO IMPOSTO");
    // The grey goes in before the frame, rules and texts, because elements are drawn in order and
    // a later fill would cover them.
    d.Preenchimento(573, 41, 167, 31, kCinzaTitulo);
    if (!imposto.valorTotalComTributos.empty()) d.Preenchimento(573, 72, 167, 30, kCinzaTitulo);
    d.Quadro(0, 11, kLarguraQuadro, 61 + extra);
    d.LinhaH(0, kLarguraQuadro, 41);
    if (!reforma.empty()) {
        // At 72 the shorter box has its bottom edge; with a third row that edge becomes an inner
        // rule and must be drawn.
        d.LinhaH(0, kLarguraQuadro, 72);
        d.LinhaDeCelulas(72, 102, reforma);
    }
    d.LinhaDeCelulas(11, 41, primeiraLinhaImposto(imposto));
    d.LinhaDeCelulas(41, 72,
                     {{0, 112, "VALOR DO FRETE", imposto.valorFrete, R},
                      {112, 228, "VALOR DO SEGURO", imposto.valorSeguro, R},
                      {228, 344, "DESCONTO", imposto.desconto, R},
                      {344, 460, "OUTRAS DESP. ACESS.", imposto.outrasDespesas, R},
                      {460, 573, "VALOR DO IPI", imposto.valorIpi, R},
                      {573, 740, "VALOR TOTAL DA NOTA", imposto.valorTotalNota, R}});
    return band;
}

Band Transporte(const DadosDanfe& dados) {
    const auto& transp = dados.transporte;
    // Without volumes one blank line remains, which also keeps extra from going negative. Three
    // volumes give extra = 28, a band of 132 and a frame from 11 to 130.
    const int volumes = std::max(1, static_cast<int>(transp.volumes.size()));
    const double extra = kAlturaVolume * (volumes - 1);
    Band band{"rlbTransp", BandKind::Title, 104.0 + extra, {}};
    Desenho d(band);
    d.Titulo(1, 1, "TRANSPORTADOR / VOLUMES TRANSPORTADOS");
    d.Quadro(0, 11, kLarguraQuadro, 91 + extra);
    d.LinhaH(0, kLarguraQuadro, 41);
    d.LinhaH(0, kLarguraQuadro, 71);
    d.LinhaDeCelulas(11, 41,
                     {{0, 316, "RAZÃO SOCIAL", transp.razaoSocial, HAlign::Left},
                      {316, 424, "FRETE POR CONTA", transp.fretePorConta, HAlign::Left},
                      {424, 501, "CÓDIGO ANTT", transp.codigoAntt, HAlign::Left},
                      {501, 581, "PLACA DO VEÍCULO", transp.placa, HAlign::Left},
                      {581, 614, "UF", transp.ufPlaca, HAlign::Left},
                      {614, 740, "CNPJ / CPF", transp.cnpjCpf, HAlign::Center}});
    d.LinhaDeCelulas(41, 71,
                     {{0, 380, "ENDEREÇO", transp.endereco, HAlign::Left},
                      {380, 581, "MUNICÍPIO", transp.municipio, HAlign::Left},
                      {581, 614, "UF", transp.uf, HAlign::Left},
                      {614, 740, "INSCRIÇÃO ESTADUAL", transp.inscricaoEstadual, HAlign::Left}});
    // Row 3: captions and dividers over the whole height, then one line of values per volume, 14 units apart.
    d.LinhaDeCelulas(71, 102 + extra, celulasVolume(LinhaVolume{}, true));
    // Values are placed at 102, 116 and 130 for three volumes, so the last one meets the bottom of
    // the row at 102 + extra. Only edges, value and alignment are used, since the captions are
    // already drawn.
    for (std::size_t i = 0; i < transp.volumes.size(); ++i)
        for (const auto& celula : celulasVolume(transp.volumes[i], false))
            d.Valor(celula.x0, celula.x1, 102 + kAlturaVolume * static_cast<double>(i), celula.valor,
                    celula.alinhamento);
    return band;
}

} // namespace gondar::danfe
