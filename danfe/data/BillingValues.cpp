/*
 * Turns the billing group of a note into ready-to-print text for the invoice box and the
 * duplicates. The two calculations are independent and change nothing in the note. For the
 * invoice, the layout version first decides whether the box is printed and what it opens with, and
 * the amounts are filled in afterwards.
 */
#include "danfe/data/BillingValues.h"

#include "danfe/data/DateFormat.h"
#include "danfe/data/LayoutVersion.h"
#include "danfe/data/NumberFormat.h"

namespace gondar::danfe {

namespace {

const char* condicaoPagamento(nfe::TIndicadorPagamento indPag) {
    switch (indPag) {
    case nfe::TIndicadorPagamento::ipVista:
        return "PAGAMENTO A VISTA";
    case nfe::TIndicadorPagamento::ipPrazo:
        return "PAGAMENTO A PRAZO";
    default:
        return "OUTROS";
    }
}

// Headings and values are set together, so headings never appear without an invoice number.
void preencherValores(ValoresFatura& fatura, const nfe::TFat& fat) {
    fatura.legendasDetalhe = true;
    fatura.numero = fat.nFat;
    fatura.valorOriginal = FormatarValorBr(fat.vOrig);
    fatura.valorDesconto = FormatarValorBr(fat.vDesc);
    fatura.valorLiquido = FormatarValorBr(fat.vLiq);
}

} // namespace

ValoresFatura CalcularFatura(const nfe::TNFe& nfe, const RendererSettings& settings) {
    ValoresFatura fatura;
    // The untouched result has impresso false, which means no box.
    if (!settings.ExibeCampoFatura) return fatura;
    const auto& fat = nfe.cobr.fat;
    const bool temNumero = !fat.nFat.empty();

    if (VersaoAPartirDe400(nfe)) {
        fatura.impresso = temNumero;
        fatura.primeiroTexto = "DADOS DA FATURA";
    } else {
        const auto indPag = nfe.ide.indPag;
        const bool aVistaOuAPrazo =
            indPag == nfe::TIndicadorPagamento::ipVista || indPag == nfe::TIndicadorPagamento::ipPrazo;
        // Earlier layouts print the box for cash or term payment even without a number. Another
        // indicator without a number leaves it unprinted, though primeiroTexto is already
        // "OUTROS".
        fatura.impresso = aVistaOuAPrazo || temNumero;
        fatura.primeiraLegenda = "PAGAMENTO";
        fatura.primeiroTexto = condicaoPagamento(indPag);
    }
    if (fatura.impresso && temNumero) preencherValores(fatura, fat);
    return fatura;
}

std::vector<ValoresDuplicata> CalcularDuplicatas(const nfe::TNFe& nfe) {
    std::vector<ValoresDuplicata> duplicatas;
    for (const auto& dup : nfe.cobr.dup) {
        // Tested before adding, so with 61 duplicates the loop stops at the last one with 60
        // stored.
        if (static_cast<int>(duplicatas.size()) == kMaximoDuplicatas) break;
        duplicatas.push_back({dup.nDup, FormatarDataBr(dup.dVenc), FormatarValorBr(dup.vDup)});
    }
    return duplicatas;
}

} // namespace gondar::danfe
