#pragma once
// The fixed configuration of the DANFe renderer. One record per renderer; nothing in the program changes it after
// the main window is built, so the defaults below are the values in use.
#include <QImage>
#include <QLocale>
#include <string>

namespace gondar::danfe {

// Where the approximate payment details would go; this system prints them nowhere.
enum class ExibeCampoDePagamentoChoice { Nenhum };
// Where `det/infAdProd` goes; this system appends it to the item description.
enum class ExibeInforAdicProdutoChoice { NaDescricao };
// Which unit, quantity and unit value the item rows show.
enum class ImprimeValorChoice { Comercial };
// When the discount column is present.
enum class ImprimeDescAcrescItemChoice { Sempre };

struct CasasDecimaisSettings {
    int qCom = 2;
    int vUnCom = 2;
    // Kept for completeness: the number of decimals decides the format, these patterns are never consulted.
    std::string MaskqCom = ",0.00";
    std::string MaskvUnCom = ",0.00";
};

struct RendererSettings {
    // Page margins in millimetres.
    double MargemSuperior = 8.0;
    double MargemInferior = 8.0;
    double MargemEsquerda = 6.0;
    double MargemDireita = 5.1;

    CasasDecimaisSettings CasasDecimais;

    bool ImprimeCodigoEan = true;
    bool ImprimeDescPorPercentual = true;
    // Showing the discount as a percentage switches the net total off, so VALOR TOTAL is always the gross value.
    bool ImprimeTotalLiquido = false;
    bool AlternaCoresProdutos = true;
    bool ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = true;
    bool ExibeResumoCanhoto = true;
    bool ImprimeNomeFantasia = false;
    bool ImprimeInfContr = true;
    bool ExibeDadosDocReferenciados = true;
    ExibeCampoDePagamentoChoice ExibeCampoDePagamento = ExibeCampoDePagamentoChoice::Nenhum;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ImprimeDetalhamentoEspecifico = true;
    bool QuebraLinhaEmDetalhamentos = true;
    bool ExibeTotalTributosItem = false;
    ExibeInforAdicProdutoChoice ExibeInforAdicProduto = ExibeInforAdicProdutoChoice::NaDescricao;
    ImprimeValorChoice ImprimeValor = ImprimeValorChoice::Comercial;
    ImprimeDescAcrescItemChoice ImprimeDescAcrescItem = ImprimeDescAcrescItemChoice::Sempre;

    // The regional settings of the texts that follow the system's date and time formats; the program hands in the
    // system's, and a document renders the same whatever the process environment says.
    QLocale Localidade{QLocale::Portuguese, QLocale::Brazil};

    // The issuer's logo, printed in the issuer box with its aspect kept; null for none (see CarregarLogo).
    QImage Logo;

    // Printed bottom right of the DADOS ADICIONAIS box when not empty.
    std::string Sistema = "Gondar";
    std::string Usuario;
    std::string Site;
    std::string Email;
    std::string Fax;

    // Layout settings (units of 1/96 inch and points).
    int LarguraCodProd = 54;
    int AltLinhaComun = 30;
    int EspacoEntreProdutos = 7;
    std::string FonteNome = "Times New Roman";
    bool FonteNegrito = false;
    int TamanhoFonteRazaoSocial = 8;
    int TamanhoFonteEndereco = 0; // 0 stands for 7 pt
    int TamanhoFonteDemaisCampos = 8;
    int TamanhoFonteInformacoesComplementares = 8;
};

// The regional settings the DANFe texts use for a locale handed in: the C locale (a process started without regional
// settings) would print dates as "27 Apr 2021", so Brazilian Portuguese stands in for it.
QLocale LocalidadeDosTextos(const QLocale& pedida);

// The separator between the lines of the item details: a line break, or " - " when line breaks are off.
std::string SeparadorDetalhamentos(const RendererSettings& settings);

} // namespace gondar::danfe
