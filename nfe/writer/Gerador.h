#pragma once
// TGerador: the element writer. Turns one value into one element of the XML being built, checks it against its
// size limits and collects alert lines; alerts never stop the writing.
#include "nfe/model/Currency.h"
#include "nfe/model/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gondar::nfe {

enum class TpcnTipoCampo { tcStr, tcInt, tcDe2, tcDe3, tcDe4, tcDe6, tcDe8, tcDe10, tcEsp, tcDat, tcDatHor, tcHor };

struct TGeradorOpcoes {
    std::string DecimalChar = ".";
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool SomenteValidar = false;
    bool TagVaziaNoFormatoResumido = true;
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    std::string QuebraLinha = ";";
};

// The value of a field: text (UTF-8), an integer, a double, fixed-point money or a date-time. Text is referred to,
// not copied: a value lives for the call it is passed to.
struct ValorCampo {
    std::variant<std::string_view, std::int64_t, double, Currency> valor;
    ValorCampo(std::string_view texto) : valor(texto) {}
    ValorCampo(const std::string& texto) : valor(std::string_view(texto)) {}
    ValorCampo(const char* texto) : valor(std::string_view(texto)) {}
    ValorCampo(int inteiro) : valor(static_cast<std::int64_t>(inteiro)) {}
    ValorCampo(std::int64_t inteiro) : valor(inteiro) {}
    ValorCampo(double decimal) : valor(decimal) {} // also dates and times (TDateTime)
    ValorCampo(Currency dinheiro) : valor(dinheiro) {}
};

class TGerador {
public:
    explicit TGerador(TGeradorOpcoes opcoes = {}) : Opcoes(std::move(opcoes)) {}

    std::string ArquivoFormatoXML;
    std::vector<std::string> ListaDeAlertas;
    std::string TagNivel; // the open groups, each as "<tag>"
    std::string IDNivel;
    TGeradorOpcoes Opcoes;
    std::string Prefixo;

    // Opens the group `tag` (which may carry attributes), or closes it when it starts with "/".
    void wGrupo(std::string_view tag, std::string_view id = {});
    // One field; ocorrencias 1 is mandatory, 0 optional.
    void wCampo(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int minimo, int maximo, int ocorrencias,
                const ValorCampo& valor, std::string_view descricao = {}, bool filtrarTexto = true,
                std::string_view atributo = {});
    // CPF for 1 to 11 digits, else CNPJ; see the element rules.
    void wCampoCNPJCPF(std::string_view idCNPJ, std::string_view idCPF, bool preencherZeros, bool obrigatorio,
                       std::string_view valor);
    void wAlerta(std::string_view id, std::string_view tag, std::string_view descricao, std::string_view mensagem);
    void wTexto(std::string_view texto) { ArquivoFormatoXML += texto; }

    void LimparAlertas() { ListaDeAlertas.clear(); }
    // The alert lines, one per line.
    std::string Alertas() const;

private:
    void abrir(std::string_view tag);
    void fechar(std::string_view tag);
    void escreverTexto(std::string_view texto);
};

// The writer's text filter: accents removed after reduction to Windows-1252, markup characters escaped, runs of
// spaces collapsed, line breaks replaced by `quebraLinha`, trimmed. Gives plain ASCII.
std::string FiltrarTextoXML(std::string_view textoUtf8, bool retirarAcentos = true, bool retirarEspacos = true,
                            std::string_view quebraLinha = ";");

// The same filter without the escaping: what a written text reads back as.
std::string TextoComoEscrito(std::string_view textoUtf8);

// The host's current offset from UTC as "-03:00".
std::string SufixoFusoHorario();

// The date-time form "YYYY-MM-DDThh:mm:ss".
std::string FormatarDataHora(TDateTime valor);
std::string FormatarData(TDateTime valor);

bool ValidarCPF(std::string_view digitos);
bool ValidarCNPJ(std::string_view digitos);
bool ValidarGTIN(std::string_view digitos);

} // namespace gondar::nfe
