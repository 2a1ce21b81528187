/*
 * Turns the parties of a document into finished strings for the recipient, pickup and delivery
 * boxes. Pickup and delivery go through the same calcularLocal and differ only in the record they
 * read, so a change there affects both. The recipient shares just the address join with them. The
 * locale reaches only the exit time; the two dates are written by FormatarDataBr without it.
 */
#include "danfe/data/PartyValues.h"

#include "danfe/data/DateFormat.h"
#include "danfe/data/LayoutVersion.h"
#include "danfe/data/PhoneFormat.h"
#include "danfe/data/SystemDateText.h"
#include "danfe/data/TextFormat.h"

namespace gondar::danfe {

namespace {

// Street, number unless it is "0", and the complement joined by `juncaoComplemento`.
std::string endereco(const std::string& xLgr, const std::string& nro, const std::string& xCpl,
                     const char* juncaoComplemento) {
    std::string texto = xLgr;
    // With " - " as the join, "Rua A", "10" and "Sala 2" give "Rua A, 10 - Sala 2"; with number
    // "0" they give "Rua A - Sala 2".
    if (nro != "0") texto += ", " + nro;
    if (!xCpl.empty()) texto += juncaoComplemento + xCpl;
    return texto;
}

ValoresLocal calcularLocal(const nfe::TLocal& local) {
    ValoresLocal valores;
    // The street alone decides whether the box is printed; the other fields are filled either way.
    valores.impresso = !local.xLgr.empty();
    valores.nome = local.xNome;
    valores.cnpjCpf = FormatarCnpjCpf(local.CNPJCPF);
    valores.inscricaoEstadual = local.IE;
    valores.endereco = endereco(local.xLgr, local.nro, local.xCpl, " - ");
    valores.bairro = local.xBairro;
    valores.cep = FormatarCepNumero(local.CEP);
    valores.municipio = local.xMun;
    valores.uf = local.UF;
    valores.telefone = FormatarTelefone(local.fone);
    return valores;
}

} // namespace

std::string HoraSaida(const nfe::TNFe& nfe, const QLocale& locale) {
    // Layout 2.00 keeps the time in its own field, where 0.0 means none. The test has to be made
    // here because TextoHoraSistema formats 0.0 like any other time.
    if (Versao200(nfe)) return nfe.ide.hSaiEnt == 0.0 ? std::string() : TextoHoraSistema(nfe.ide.hSaiEnt, locale);
    return TemHora(nfe.ide.dhSaiEnt) ? TextoHoraSistema(nfe.ide.dhSaiEnt, locale) : std::string();
}

ValoresDestinatario CalcularDestinatario(const nfe::TNFe& nfe, const QLocale& locale) {
    const auto& dest = nfe.dest;
    const auto& ender = dest.enderDest;
    ValoresDestinatario valores;
    valores.nome = dest.xNome;
    // A foreign identification takes precedence and is printed as it stands; only a CNPJ or CPF
    // gets the mask.
    valores.cnpjCpf = !dest.idEstrangeiro.empty() ? dest.idEstrangeiro : FormatarCnpjCpf(dest.CNPJCPF);
    valores.dataEmissao = FormatarDataBr(nfe.ide.dhEmi);
    valores.endereco = endereco(ender.xLgr, ender.nro, ender.xCpl, " ");
    valores.bairro = ender.xBairro;
    valores.cep = FormatarCepNumero(ender.CEP);
    valores.dataSaidaEntrada = FormatarDataBr(nfe.ide.dhSaiEnt);
    valores.municipio = ender.xMun;
    valores.foneFax = FormatarTelefone(ender.fone);
    valores.uf = ender.UF;
    valores.inscricaoEstadual = dest.IE;
    valores.horaSaida = HoraSaida(nfe, locale);
    return valores;
}

ValoresLocal CalcularRetirada(const nfe::TNFe& nfe) {
    return calcularLocal(nfe.retirada);
}

ValoresLocal CalcularEntrega(const nfe::TNFe& nfe) {
    return calcularLocal(nfe.entrega);
}

} // namespace gondar::danfe
