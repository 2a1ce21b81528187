/*
 * Gathers the carrier, vehicle and volume data of an invoice as texts ready to print.
 * CalcularTransporte takes names and codes as they stand, formats the CNPJ or CPF, words the
 * freight mode through TextoModalidadeFrete and turns each volume into a line. Quantities and
 * weights of zero or below become empty texts, so their cells stay blank.
 */
#include "danfe/data/TransportValues.h"

#include "danfe/data/LayoutVersion.h"
#include "danfe/data/NumberFormat.h"
#include "danfe/data/TextFormat.h"

namespace gondar::danfe {

namespace {

std::string peso(nfe::Currency valor) {
    return valor > nfe::Currency() ? FormatarValorBr(valor, ",0.000") : std::string();
}

LinhaVolume linhaVolume(const nfe::TVolCollectionItem& vol) {
    // The values are matched to the members of LinhaVolume by position. All six are strings, so a
    // swapped pair would still compile.
    return {vol.qVol > 0 ? std::to_string(vol.qVol) : std::string(),
            vol.esp,
            vol.marca,
            vol.nVol,
            peso(vol.pesoB),
            peso(vol.pesoL)};
}

} // namespace

std::string TextoModalidadeFrete(const nfe::TNFe& nfe) {
    // The layout version changes the wording of modes 0 and 1 only.
    const bool layout4 = VersaoAPartirDe400(nfe);
    switch (nfe.transp.modFrete) {
    case nfe::TModalidadeFrete::mfContaEmitente:
        return layout4 ? "0 - REMETENTE" : "0 - EMITENTE";
    case nfe::TModalidadeFrete::mfContaDestinatario:
        return layout4 ? "1 - DESTINATARIO" : "1 - DEST/REM";
    case nfe::TModalidadeFrete::mfContaTerceiros:
        return "2 - TERCEIROS";
    case nfe::TModalidadeFrete::mfProprioRemetente:
        return "3 - PROP/REMT";
    case nfe::TModalidadeFrete::mfProprioDestinatario:
        return "4 - PROP/DEST";
    case nfe::TModalidadeFrete::mfSemFrete:
        return "9 - SEM FRETE";
    }
    // Reached for a value outside the listed modes; the cell then stays blank.
    return {};
}

ValoresTransporte CalcularTransporte(const nfe::TNFe& nfe) {
    const auto& transp = nfe.transp;
    ValoresTransporte valores;
    valores.razaoSocial = transp.transporta.xNome;
    valores.fretePorConta = TextoModalidadeFrete(nfe);
    valores.codigoAntt = transp.veicTransp.RNTC;
    valores.placa = transp.veicTransp.placa;
    valores.ufPlaca = transp.veicTransp.UF;
    valores.cnpjCpf = FormatarCnpjCpf(transp.transporta.CNPJCPF);
    valores.endereco = transp.transporta.xEnder;
    valores.municipio = transp.transporta.xMun;
    valores.uf = transp.transporta.UF;
    valores.inscricaoEstadual = transp.transporta.IE;
    for (const auto& vol : transp.vol)
        valores.volumes.push_back(linhaVolume(vol));
    // Code that reads the first line can rely on its being there.
    if (valores.volumes.empty()) valores.volumes.emplace_back();
    return valores;
}

} // namespace gondar::danfe
