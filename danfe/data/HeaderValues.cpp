/*
 * Composes the texts of the stub, the emitter block and the identification block from invoice
 * fields and settings. The stub and the identification block take number and series from the same
 * two functions, so they can't differ on one page.
 */
#include "danfe/data/HeaderValues.h"

#include "danfe/data/DateFormat.h"
#include "danfe/data/NumberFormat.h"
#include "danfe/data/PhoneFormat.h"
#include "danfe/data/TextFormat.h"
#include "nfe/key/KeyCharacters.h"

namespace gondar::danfe {

namespace {

// std::to_string adds no thousands separator, so 1234 at width 9 becomes 000001234.
std::string zeroFilled(int value, std::size_t width) {
    return CompletarEsquerda(std::to_string(value), width, '0');
}

// Gives, for example, "Rua A, 10 Sala 2 - Centro - CEP:" and so on. Only a number of exactly "0"
// is left out; without a complement its blank remains, so two blanks stand before the dash.
std::string linhaLogradouro(const nfe::TenderEmit& ender) {
    std::string linha = Aparar(ender.xLgr);
    if (ender.nro != "0") linha += ", " + ender.nro;
    linha += " ";
    if (!ender.xCpl.empty()) linha += Aparar(ender.xCpl);
    linha += " - " + Aparar(ender.xBairro) + " - CEP:" + FormatarCepNumero(ender.CEP) + " - " + ender.xMun + " - " +
             ender.UF;
    return linha;
}

// The phone comes from the invoice, the fax from the settings.
std::string linhaTelefone(const nfe::TenderEmit& ender, const RendererSettings& settings) {
    std::string linha = "TEL: " + FormatarTelefone(ender.fone);
    if (!settings.Fax.empty()) linha += " - FAX: " + FormatarTelefone(settings.Fax);
    return linha;
}

} // namespace

std::string LinhaNumero(const nfe::TNFe& nfe) {
    return "Nº " + zeroFilled(nfe.ide.nNF, 9);
}

std::string LinhaSerie(const nfe::TNFe& nfe) {
    return "SÉRIE " + zeroFilled(nfe.ide.serie, 3);
}

ValoresCanhoto CalcularCanhoto(const nfe::TNFe& nfe, const RendererSettings& settings) {
    ValoresCanhoto canhoto;
    // Uses the corporate name even when the settings prefer the trade name for the emitter block.
    canhoto.frase =
        "RECEBEMOS DE " + nfe.emit.xNome + " OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO";
    if (settings.ExibeResumoCanhoto)
        canhoto.resumo = "EMISSÃO: " + FormatarDataBr(nfe.ide.dhEmi) + "  -  " + "DEST. / REM.: " + nfe.dest.xNome +
                         "  -  " + "VALOR TOTAL: R$ " + FormatarValorBr(nfe.total.ICMSTot.vNF);
    canhoto.numero = LinhaNumero(nfe);
    canhoto.serie = LinhaSerie(nfe);
    return canhoto;
}

std::string ManterNomeImpresso(const nfe::TNFe& nfe, const RendererSettings& settings) {
    if (settings.ImprimeNomeFantasia && !nfe.emit.xFant.empty()) return nfe.emit.xFant;
    return nfe.emit.xNome;
}

// Yields two to four lines: address and phone are present in any case, site and e-mail only when
// set, in that order.
std::vector<std::string> EnderecoEmitente(const nfe::TNFe& nfe, const RendererSettings& settings) {
    const auto& ender = nfe.emit.enderEmit;
    std::vector<std::string> linhas{linhaLogradouro(ender), linhaTelefone(ender, settings)};
    if (!settings.Site.empty()) linhas.push_back(settings.Site);
    if (!settings.Email.empty()) linhas.push_back(settings.Email);
    return linhas;
}

ValoresEmitente CalcularEmitente(const nfe::TNFe& nfe, const RendererSettings& settings) {
    // Initialised by position, so the values must follow the field order of ValoresEmitente.
    return {ManterNomeImpresso(nfe, settings), EnderecoEmitente(nfe, settings)};
}

ValoresIdentificacao CalcularIdentificacao(const nfe::TNFe& nfe) {
    ValoresIdentificacao id;
    id.entradaSaida = std::string(nfe::enumToCode(nfe.ide.tpNF));
    id.numero = LinhaNumero(nfe);
    id.serie = LinhaSerie(nfe);
    id.naturezaOperacao = nfe.ide.natOp;
    id.inscricaoEstadual = nfe.emit.IE;
    id.inscricaoEstadualSubstituto = nfe.emit.IEST;
    id.cnpjCpf = FormatarCnpjCpf(nfe.emit.CNPJCPF);
    // Extracted from the Id attribute in the same way as the barcode content in
    // CalcularQuadroChave.
    id.tituloRelatorio = nfe::accessKeyIn(nfe.infNFe.Id);
    return id;
}

} // namespace gondar::danfe
