/*
 * Writes an XML document by appending elements to one string, and gathers alert lines for values
 * that break their rules without stopping the writing. A caller opens a group with wGrupo, writes
 * its fields with wCampo or wCampoCNPJCPF, and closes it with wGrupo and a leading slash. A
 * field's value becomes text by its type, is measured against its limits, and is then filtered,
 * escaped and appended. The groups open at the moment are kept in TagNivel, which places each
 * alert in the document. The options decide on accents, spaces, line breaks, the decimal separator
 * and whether fields are written at all.
 */
#include "nfe/writer/Gerador.h"

#include "nfe/key/KeyCharacters.h"

#include "nfe/text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace gondar::nfe {
namespace {

constexpr std::string_view kNenhumValor = "Nenhum valor informado";
constexpr std::string_view kMenorQueMinimo = "Tamanho menor que o mínimo permitido";
constexpr std::string_view kMaiorQueMaximo = "Tamanho maior que o máximo permitido";
constexpr std::string_view kConteudoInvalido = "Conteúdo inválido";

bool ehDigito(char c) {
    return c >= '0' && c <= '9';
}

// True for an empty text, so callers test the length or emptiness themselves.
bool somenteDigitos(std::string_view texto) {
    for (const char c : texto)
        if (!ehDigito(c)) return false;
    return true;
}

// Leading and trailing characters up to the space, control characters included.
std::string_view aparar(std::string_view texto) {
    while (!texto.empty() && static_cast<unsigned char>(texto.front()) <= ' ')
        texto.remove_prefix(1);
    while (!texto.empty() && static_cast<unsigned char>(texto.back()) <= ' ')
        texto.remove_suffix(1);
    return texto;
}

// Counts the bytes that are not UTF-8 continuation bytes, so an accented letter of two bytes
// counts once.
std::size_t caracteresUtf8(std::string_view texto) {
    std::size_t n = 0;
    for (const char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string preencherZeros(std::string texto, int minimo) {
    if (static_cast<int>(texto.size()) < minimo) texto.insert(0, static_cast<std::size_t>(minimo) - texto.size(), '0');
    return texto;
}

// Gives -1 for types without decimals. wCampo asks before it looks at the type, and its text,
// integer, date and time branches ignore the answer.
int casasDecimais(TpcnTipoCampo tipo) {
    switch (tipo) {
    case TpcnTipoCampo::tcDe2:
        return 2;
    case TpcnTipoCampo::tcDe3:
        return 3;
    case TpcnTipoCampo::tcDe4:
        return 4;
    case TpcnTipoCampo::tcDe6:
        return 6;
    case TpcnTipoCampo::tcDe8:
        return 8;
    case TpcnTipoCampo::tcDe10:
        return 10;
    default:
        return -1;
    }
}

// Fixed-point text of money, exact from its units; fewer than four places round half away from zero.
std::string decimalDeMoeda(Currency valor, int casas) {
    std::int64_t unidades = valor.units();
    const bool negativo = unidades < 0;
    // Negating in unsigned arithmetic keeps the most negative 64-bit value defined, where a signed
    // negation would overflow.
    std::uint64_t absoluto = negativo ? 0 - static_cast<std::uint64_t>(unidades) : static_cast<std::uint64_t>(unidades);
    std::uint64_t escala = 10'000;
    // Units are ten-thousandths. For 1.2350 at two places, 12350 units and divisor 100 give (12350
    // + 50) / 100 = 124, and the scale drops to 100, so the text is "1.24".
    if (casas < 4) {
        std::uint64_t divisor = 1;
        for (int i = casas; i < 4; ++i)
            divisor *= 10;
        absoluto = (absoluto + divisor / 2) / divisor;
        escala /= divisor;
    }
    char buffer[48];
    char* p = buffer;
    // The sign is decided after rounding: -0.0049 at two places rounds to 0 and is written "0.00",
    // not "-0.00".
    if (negativo && absoluto != 0) *p++ = '-';
    p = std::to_chars(p, buffer + 24, absoluto / escala).ptr;
    if (casas > 0) {
        *p++ = '.';
        std::uint64_t fracao = absoluto % escala;
        const int casasDaEscala = casas < 4 ? casas : 4;
        // Filled from the right so that leading zeros of the fraction survive: 5 at two places
        // gives "05". Places beyond the fourth are plain zeros, since money holds no more.
        for (int i = casasDaEscala - 1; i >= 0; --i, fracao /= 10)
            p[i] = static_cast<char>('0' + fracao % 10);
        p += casasDaEscala;
        for (int i = 4; i < casas; ++i)
            *p++ = '0';
    }
    return std::string(buffer, p);
}

std::string decimalDeDouble(double valor, int casas) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", casas, valor);
    std::string texto(buffer, n > 0 && n < static_cast<int>(sizeof buffer) ? static_cast<std::size_t>(n) : 0);
    // Drops the minus of a value that rounded to zero: -0.001 at two places prints as "-0.00" and
    // becomes "0.00".
    if (texto.starts_with('-') && texto.find_first_not_of("-0.") == std::string::npos) texto.erase(0, 1);
    return texto;
}

// Text, like any type not tested here, counts as 0.
double comoDouble(const ValorCampo& v) {
    if (const auto* d = std::get_if<double>(&v.valor)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v.valor)) return static_cast<double>(*i);
    if (const auto* c = std::get_if<Currency>(&v.valor)) return c->toDouble();
    return 0;
}

// An integer is returned directly, because a trip through double would lose digits above 2^53.
// Other numbers round to the nearest integer, halves away from zero.
std::int64_t comoInteiro(const ValorCampo& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v.valor)) return *i;
    return static_cast<std::int64_t>(std::llround(comoDouble(v)));
}

std::string comoTexto(const ValorCampo& v) {
    if (const auto* s = std::get_if<std::string_view>(&v.valor)) return std::string(*s);
    return std::to_string(comoInteiro(v));
}

// Text the filter leaves as it is: printable ASCII without markup characters or runs of spaces.
bool jaFiltrado(std::string_view texto) {
    char anterior = 0;
    for (const char c : texto) {
        if (c < ' ' || c > '~' || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' ||
            (c == ' ' && anterior == ' '))
            return false;
        anterior = c;
    }
    return true;
}

// Day zero of TDateTime is 30 December 1899. Only the date is compared, so a value holding just a
// time of day counts as empty too.
bool ehDataVazia(TDateTime valor) {
    const DateTimeParts p = decodeDateTime(valor);
    return p.year == 1899 && p.month == 12 && p.day == 30;
}

// Expects 0 to 99; a larger number would give a first character that is not a digit.
std::string doisDigitos(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// The letter an accented Windows-1252 byte loses its accent to; a space for control characters and 127-191.
char semAcento(unsigned char c) {
    // Line breaks are kept so that filtrar can still turn them into quebraLinha.
    if ((c >= 32 && c <= 126) || c == 10 || c == 13) return static_cast<char>(c);
    if (c < 192) return ' ';
    // One letter for each byte from 192 to 255. Byte 231 (ç) is at index 39, the "c" of the second
    // row.
    static constexpr char kLetras[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"
                                      "aaaaaaaceeeeiiiionooooo/0uuuuyby";
    return kLetras[c - 192];
}

std::string filtrar(std::string_view textoUtf8, bool retirarAcentos, bool retirarEspacos, std::string_view quebraLinha,
                    bool escapar) {
    // One byte per character is what lets semAcento work by table. Characters outside the code
    // page become "?" here, even when accents are kept.
    std::string ansi = text::utf8ToCp1252(textoUtf8);
    if (retirarAcentos)
        for (char& c : ansi)
            c = semAcento(static_cast<unsigned char>(c));
    std::string saida;
    saida.reserve(ansi.size() + 8);
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const char c = ansi[i];
        // Compares with the last character written, not the last one read, so spaces that
        // semAcento made out of control characters collapse as well.
        if (c == ' ' && retirarEspacos && !saida.empty() && saida.back() == ' ') continue;
        if (c == '\r' || c == '\n') {
            // A CR LF pair counts as one break; without this step it would yield quebraLinha
            // twice.
            if (c == '\r' && i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
            saida += quebraLinha;
            continue;
        }
        if (escapar) {
            switch (c) {
            case '&':
                saida += "&amp;";
                continue;
            case '<':
                saida += "&lt;";
                continue;
            case '>':
                saida += "&gt;";
                continue;
            case '"':
                saida += "&quot;";
                continue;
            case '\'':
                saida += "&#39;";
                continue;
            default:
                break;
            }
        }
        saida += c;
    }
    const std::string_view aparado = aparar(saida);
    // semAcento leaves only ASCII, which is already valid UTF-8; otherwise the bytes must be
    // converted back.
    return retirarAcentos ? std::string(aparado) : text::cp1252ToUtf8(aparado);
}

// Weights start at 2 beside the check digit and grow leftwards, returning to 2 after pesoMaximo.
// For 111444777 the sum is 162, the remainder 8 and the check digit 11 - 8 = 3. Remainders 0 and 1
// give 0, since 11 and 10 are not single digits. The text must hold only digits and reach past
// posicao.
bool digitoVerificadorMod11(std::string_view digitos, std::size_t posicao, int pesoMaximo) {
    int soma = 0, peso = 2;
    for (std::size_t i = posicao; i-- > 0;) {
        soma += (digitos[i] - '0') * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    const int dv = resto < 2 ? 0 : 11 - resto;
    return digitos[posicao] - '0' == dv;
}

} // namespace

std::string FiltrarTextoXML(std::string_view textoUtf8, bool retirarAcentos, bool retirarEspacos,
                            std::string_view quebraLinha) {
    return filtrar(textoUtf8, retirarAcentos, retirarEspacos, quebraLinha, true);
}

// Applies the filter with fixed options and no escaping, so entities do not appear: "a  &  b", a
// line break and "c" become "a & b;c".
std::string TextoComoEscrito(std::string_view textoUtf8) {
    return filtrar(textoUtf8, true, true, ";", false);
}

std::string SufixoFusoHorario() {
    const std::time_t agora = std::time(nullptr);
    // Copied at once, because localtime and gmtime may return the same static buffer.
    const std::tm local = *std::localtime(&agora);
    const std::tm utc = *std::gmtime(&agora);
    int dias = local.tm_yday - utc.tm_yday;
    // Across New Year the day-of-year difference is useless (0 against 364), so the year decides
    // the direction. With 22:30 local and 01:30 UTC on the next day, dias is -1 and the sum is
    // -1440 + 1260 = -180 minutes, or "-03:00".
    if (local.tm_year != utc.tm_year) dias = local.tm_year > utc.tm_year ? 1 : -1;
    const int minutos = dias * 1440 + (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
    const int absoluto = minutos < 0 ? -minutos : minutos;
    return std::string(minutos < 0 ? "-" : "+") + doisDigitos(absoluto / 60) + ":" + doisDigitos(absoluto % 60);
}

std::string FormatarDataHora(TDateTime valor) {
    return formatIsoDateTime(valor);
}

std::string FormatarData(TDateTime valor) {
    // Relies on formatIsoDateTime putting the date in its first ten characters.
    return FormatarDataHora(valor).substr(0, 10);
}

bool ValidarCPF(std::string_view d) {
    // The length and digit tests come first, since the check digit function indexes positions 9
    // and 10 and subtracts '0' unchecked. A maximum weight of 11 means that the weights never wrap
    // here.
    return d.size() == 11 && somenteDigitos(d) && digitoVerificadorMod11(d, 9, 11) && digitoVerificadorMod11(d, 10, 11);
}

// Twelve digits or upper-case letters and two check digits; numeric CNPJs check as they always did.
bool ValidarCNPJ(std::string_view d) {
    return isValidCnpj(d);
}

bool ValidarGTIN(std::string_view d) {
    if (!(d.size() == 8 || d.size() == 12 || d.size() == 13 || d.size() == 14) || !somenteDigitos(d)) return false;
    int soma = 0;
    for (std::size_t i = 0; i + 1 < d.size(); ++i) {
        // Counting from the right lets one loop serve all four lengths, as weight 3 always falls
        // beside the check digit.
        const std::size_t daDireita = d.size() - 1 - i; // 1 for the digit next to the check digit
        soma += (d[i] - '0') * (daDireita % 2 == 1 ? 3 : 1);
    }
    // 12345670 sums to 60, and 10 - 0 = 10 must become 0, hence the outer remainder.
    return d.back() - '0' == (10 - soma % 10) % 10;
}

void TGerador::abrir(std::string_view tag) {
    ArquivoFormatoXML += '<';
    ArquivoFormatoXML += Prefixo;
    ArquivoFormatoXML += tag;
    ArquivoFormatoXML += '>';
}

void TGerador::fechar(std::string_view tag) {
    ArquivoFormatoXML += "</";
    ArquivoFormatoXML += Prefixo;
    ArquivoFormatoXML += tag;
    ArquivoFormatoXML += '>';
}

void TGerador::escreverTexto(std::string_view texto) {
    ArquivoFormatoXML += texto;
}

// A leading slash closes a group; otherwise one is opened and added to TagNivel. The tag may carry
// attributes after a space: they are written to the document but left out of TagNivel, so that the
// closing name can match.
void TGerador::wGrupo(std::string_view tag, std::string_view id) {
    if (tag.starts_with('/')) {
        const std::string_view nome = tag.substr(1);
        fechar(nome);
        // The name plus its two angle brackets. Closing "ide" with TagNivel "<NFe><ide>" compares
        // the three characters from index 6 and cuts the text back to "<NFe>". If the innermost
        // group has another name, TagNivel stays as it is.
        const std::size_t marca = nome.size() + 2;
        if (TagNivel.size() >= marca &&
            std::string_view(TagNivel).substr(TagNivel.size() - marca + 1, nome.size()) == nome)
            TagNivel.resize(TagNivel.size() - marca);
        return;
    }
    abrir(tag);
    TagNivel += '<';
    TagNivel += tag.substr(0, tag.find(' '));
    TagNivel += '>';
    if (!id.empty()) IDNivel = id;
}

void TGerador::wAlerta(std::string_view id, std::string_view tag, std::string_view descricao,
                       std::string_view mensagem) {
    std::string linha = Opcoes.FormatoAlerta;
    const auto trocar = [&linha](std::string_view marca, std::string_view valor) {
        // The search resumes after the inserted value, so a value that contains its own mark
        // cannot make the loop endless.
        for (std::size_t p = linha.find(marca); p != std::string::npos; p = linha.find(marca, p + valor.size()))
            linha.replace(p, marca.size(), valor);
    };
    trocar("%TAGNIVEL%", TagNivel);
    trocar("%TAG%", tag);
    trocar("%ID%", id);
    trocar("%MSG%", mensagem);
    trocar("%DESCRICAO%", descricao);
    ListaDeAlertas.push_back(std::move(linha));
}

std::string TGerador::Alertas() const {
    std::string texto;
    for (const auto& linha : ListaDeAlertas)
        texto += linha + "\n";
    return texto;
}

// Works in three steps: turn the value into text and decide whether it is empty, raise alerts on
// its size, then write the element. An alert does not hold back the writing. An ocorrencias above
// zero makes the field mandatory.
void TGerador::wCampo(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int minimo, int maximo,
                      int ocorrencias, const ValorCampo& valor, std::string_view descricao, bool filtrarTexto,
                      std::string_view atributo) {
    using enum TpcnTipoCampo;
    const bool obrigatorio = ocorrencias > 0;
    std::string conteudo;
    bool vazio = false;
    bool ehTexto = false;
    const int casas = casasDecimais(tipo);
    switch (tipo) {
    case tcStr:
    case tcEsp:
        if (const auto* texto = std::get_if<std::string_view>(&valor.valor))
            conteudo = std::string(aparar(*texto));
        else
            conteudo = std::string(aparar(comoTexto(valor)));
        vazio = conteudo.empty();
        ehTexto = true;
        if (tipo == tcEsp && !vazio && !somenteDigitos(conteudo)) wAlerta(id, tag, descricao, kConteudoInvalido);
        break;
    case tcInt: {
        const std::int64_t n = comoInteiro(valor);
        // The minimum size is also the padding width: 5 with a minimum of 3 is written "005". A
        // zero counts as empty only in an optional field, so a mandatory one still writes it.
        conteudo = preencherZeros(std::to_string(n), minimo);
        vazio = n == 0 && !obrigatorio;
        break;
    }
    case tcDat:
    case tcDatHor:
        vazio = ehDataVazia(comoDouble(valor));
        conteudo = tipo == tcDat ? FormatarData(comoDouble(valor)) : FormatarDataHora(comoDouble(valor));
        break;
    case tcHor: {
        const DateTimeParts p = decodeDateTime(comoDouble(valor));
        vazio = p.hour == 0 && p.minute == 0 && p.second == 0;
        conteudo = doisDigitos(p.hour) + ":" + doisDigitos(p.minute) + ":" + doisDigitos(p.second);
        break;
    }
    default: {
        const auto* dinheiro = std::get_if<Currency>(&valor.valor);
        // Zero is judged on the value, not on its rounded text: a double of 0.001 at two places is
        // not empty and is written "0.00".
        const bool zero = dinheiro != nullptr ? dinheiro->units() == 0 : comoDouble(valor) == 0;
        conteudo = dinheiro != nullptr ? decimalDeMoeda(*dinheiro, casas) : decimalDeDouble(comoDouble(valor), casas);
        if (Opcoes.DecimalChar != ".")
            if (const auto p = conteudo.find('.'); p != std::string::npos) conteudo.replace(p, 1, Opcoes.DecimalChar);
        conteudo = preencherZeros(conteudo, minimo);
        vazio = zero && !obrigatorio;
        // Makes room for the decimal separator, which the size below counts: a maximum of 15
        // allows 16 characters.
        maximo += 1;
        break;
    }
    }
    if (vazio) conteudo.clear();

    // Measured before filtering, so an "&" counts as one character and not as the five of its
    // entity.
    const int tamanho = static_cast<int>(ehTexto ? caracteresUtf8(conteudo) : conteudo.size());
    // A minimum of 0 lets a mandatory field be empty without an alert.
    if (obrigatorio && vazio && minimo > 0) wAlerta(id, tag, descricao, kNenhumValor);
    if (!vazio && tamanho < minimo) wAlerta(id, tag, descricao, std::string(kMenorQueMinimo) + " [" + conteudo + "]");
    if (tamanho > maximo) wAlerta(id, tag, descricao, std::string(kMaiorQueMaximo) + " [" + conteudo + "]");

    // The alerts are complete by now, so a run that only validates can leave before the field is
    // written.
    if (Opcoes.SomenteValidar) return;
    if (vazio) {
        // An empty optional field leaves no trace, while a mandatory one keeps its element, as a
        // pair of tags or in the short form.
        if (!obrigatorio) return;
        if (!Opcoes.TagVaziaNoFormatoResumido) {
            abrir(tag);
            fechar(tag);
            return;
        }
        ArquivoFormatoXML += '<';
        ArquivoFormatoXML += Prefixo;
        ArquivoFormatoXML += tag;
        ArquivoFormatoXML += "/>";
        return;
    }
    // Only text can hold markup characters or accents; numbers and dates skip the filter.
    if (ehTexto && filtrarTexto && !jaFiltrado(conteudo))
        conteudo = FiltrarTextoXML(conteudo, Opcoes.RetirarAcentos, Opcoes.RetirarEspacos, Opcoes.QuebraLinha);
    if (atributo.empty()) {
        abrir(tag);
    } else {
        // The attribute belongs to the opening tag alone, so fechar below still receives the bare
        // name. It is appended unescaped and must arrive ready to write.
        ArquivoFormatoXML += '<';
        ArquivoFormatoXML += Prefixo;
        ArquivoFormatoXML += tag;
        ArquivoFormatoXML += ' ';
        ArquivoFormatoXML += atributo;
        ArquivoFormatoXML += '>';
    }
    escreverTexto(conteudo);
    fechar(tag);
}

void TGerador::wCampoCNPJCPF(std::string_view idCNPJ, std::string_view idCPF, bool preencherZeros_, bool obrigatorio,
                             std::string_view valor) {
    // Upper-case letters stay: they belong to an alphanumeric CNPJ, which a CPF never is.
    std::string digitos = keyCharactersOf(aparar(valor));
    const bool alfanumerico = std::any_of(digitos.begin(), digitos.end(), [](char c) { return !ehDigito(c); });
    // One to eleven characters, all digits, are taken as a CPF. Anything longer, with letters or
    // empty goes to the CNPJ branch.
    if (!digitos.empty() && digitos.size() <= 11 && !alfanumerico) {
        // Padding comes before the check, so that a number stored without its leading zeros is
        // judged at full length: "123" becomes "00000000123".
        if (preencherZeros_) digitos = preencherZeros(digitos, 11);
        if (!ValidarCPF(digitos)) wAlerta(idCPF, "CPF", "CPF", kConteudoInvalido);
        wCampo(TpcnTipoCampo::tcStr, idCPF, "CPF", 11, 11, 1, digitos, "CPF");
    } else {
        // An empty mandatory value becomes fourteen zeros, while an empty optional one stays empty
        // and wCampo leaves its element out.
        if (preencherZeros_ && (obrigatorio || !digitos.empty())) digitos = preencherZeros(digitos, 14);
        if (!digitos.empty() && !ValidarCNPJ(digitos)) wAlerta(idCNPJ, "CNPJ", "CNPJ", kConteudoInvalido);
        wCampo(TpcnTipoCampo::tcStr, idCNPJ, "CNPJ", 14, 14, obrigatorio ? 1 : 0, digitos, "CNPJ");
    }
    // Comes on top of the alerts above when the length fits neither document, such as ten digits
    // without padding.
    if (!digitos.empty() && digitos.size() != 11 && digitos.size() != 14)
        wAlerta(idCNPJ, "CNPJ-CPF", "CNPJ ou CPF", kConteudoInvalido);
}

} // namespace gondar::nfe
