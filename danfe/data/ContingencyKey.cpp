/*
 * Joins fixed-width pieces in a fixed order, 2 + 1 + 14 + 14 + 1 + 1 + 2 = 35 digits, and closes
 * them with a check digit. The small helpers give one piece each and fill missing digits with
 * zeros, because a piece of another width would shift what follows it and change the weights of
 * the check digit.
 */
#include "danfe/data/ContingencyKey.h"

#include "danfe/data/TextFormat.h"
#include "nfe/key/KeyCharacters.h"

namespace gondar::danfe {

namespace {

bool destinoNoExterior(const nfe::TNFe& nfe) {
    return nfe.dest.enderDest.UF == "EX";
}

// The municipality is the recipient's on an outgoing invoice and the emitter's otherwise; its
// first two digits are the state, so 3550308 gives "35".
std::string codigoUF(const nfe::TNFe& nfe) {
    if (destinoNoExterior(nfe)) return "99";
    const int cMun = nfe.ide.tpNF == nfe::TTipoNFe::tnSaida ? nfe.dest.enderDest.cMun : nfe.emit.enderEmit.cMun;
    // A missing municipality code still yields two digits, so the key keeps its length.
    return CompletarEsquerda(ApenasNumerosStr(std::to_string(cMun)).substr(0, 2), 2, '0');
}

char formaEmissao(nfe::TTipoEmissao tpEmis) {
    using enum nfe::TTipoEmissao;
    // These four forms put their own code in the key; the others share '0'.
    if (tpEmis == teContingencia || tpEmis == teFSDA || tpEmis == teSVCAN || tpEmis == teSVCRS)
        return nfe::enumToCode(tpEmis).front();
    return '0';
}

std::string documentoDestinatario(const nfe::TNFe& nfe) {
    if (destinoNoExterior(nfe)) return std::string(14, '0');
    return CompletarEsquerda(nfe::keyCharactersOf(nfe.dest.CNPJCPF), 14, '0');
}

// vNF in cents, rounded half away from zero; its last 14 digits.
std::string valorEmCentavos(nfe::Currency vNF) {
    // Units are ten-thousandths: 12.3450 is 123450 units, and (123450 + 50) / 100 gives 1235
    // cents.
    auto units = vNF.units();
    if (units < 0) units = -units;
    const auto cents = (units + 50) / 100;
    // The 14 zeros in front keep the subtraction below from going under zero for short amounts.
    const auto digits = std::string(14, '0') + std::to_string(cents);
    return digits.substr(digits.size() - 14);
}

std::string diaEmissao(const nfe::TNFe& nfe) {
    return CompletarEsquerda(std::to_string(nfe::decodeDateTime(nfe.ide.dhEmi).day), 2, '0');
}

} // namespace

// Weights run 2 to 9 from the right and start over. Remainders 0 and 1 give '0'; a remainder of 4
// gives 11 - 4 = '7'.
char DigitoVerificadorChaveContingencia(const std::string& digits35) {
    static constexpr std::string_view kPesos = "43298765432987654329876543298765432";
    int soma = 0;
    for (std::size_t i = 0; i < kPesos.size() && i < digits35.size(); ++i)
        soma += (digits35[i] - '0') * (kPesos[i] - '0');
    const int resto = soma % 11;
    return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

std::string GerarChaveContingencia(const nfe::TNFe& nfe) {
    const auto& totais = nfe.total.ICMSTot;
    std::string chave = codigoUF(nfe);
    chave += formaEmissao(nfe.ide.tpEmis);
    chave += documentoDestinatario(nfe);
    chave += valorEmCentavos(totais.vNF);
    chave += totais.vICMS.units() != 0 ? '1' : '2';
    chave += totais.vST.units() != 0 ? '1' : '2';
    chave += diaEmissao(nfe);
    // Has to come last, since it weighs the 35 digits gathered so far.
    chave += DigitoVerificadorChaveContingencia(chave);
    return chave;
}

} // namespace gondar::danfe
