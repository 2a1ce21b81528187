/*
 * Builds the text of the description column by concatenation. ManterXProd starts with the product
 * name and ManterinfAdProd adds the additional text and, if the settings ask for them, the detail
 * blocks. A builder whose subject is absent returns an empty string and so leaves no trace. One
 * that has something to say begins with the separator taken from the settings, which is why the
 * callers put nothing between the parts.
 */
#include "danfe/data/ItemDescription.h"

#include "danfe/data/DateFormat.h"
#include "danfe/data/LayoutVersion.h"
#include "danfe/data/NumberFormat.h"
#include "danfe/data/SystemDateText.h"
#include "danfe/data/TextFormat.h"

#include <charconv>

namespace gondar::danfe {

namespace {

bool positivo(nfe::Currency valor) {
    return valor > nfe::Currency();
}

// Accumulates "label value Sep" entries of one detail block.
class Bloco {
public:
    explicit Bloco(const RendererSettings& settings) : sep_(SeparadorDetalhamentos(settings)) {}

    // Writes the leading separator that parts the block from the text before it. Called once per
    // block, before the first entry; since entries also end with a separator, two blocks in a row
    // have two between them.
    Bloco& abrir() {
        texto_ += sep_;
        return *this;
    }
    Bloco& linha(const std::string& rotuloEValor) {
        texto_ += rotuloEValor + sep_;
        return *this;
    }
    // Callable only on an rvalue, hence the std::move in the callers: the text is moved out and
    // the block is not used again.
    std::string texto() && { return std::move(texto_); }

private:
    std::string sep_;
    std::string texto_;
};

// Batch data kept inside the medicine group, as layouts before 4.00 have it. Dates follow the
// locale here, while ManterRastro prints DD/MM/YYYY.
void medicamentoAte310(Bloco& bloco, const nfe::TmedCollectionItem& med, const QLocale& locale) {
    bloco.linha("LOTE: " + med.nLote)
        .linha("QTD: " + FormatarValorBr(med.qLote, ",0.000"))
        .linha("FAB: " + TextoDataSistema(med.dFab, locale))
        .linha("VAL: " + TextoDataSistema(med.dVal, locale));
}

void cide(Bloco& bloco, const nfe::TCIDE& cide) {
    bloco.linha("BASE DE CÁLCULO CIDE: " + FormatarValorBr(cide.qBCProd, ",0.0000"))
        .linha("ALÍQUOTA CIDE: " + FormatarValorBr(cide.vAliqProd, ",0.0000"))
        .linha("VALOR CIDE: " + FormatarValorBr(cide.vCIDE, ",0.00"));
}

// The pump line is optional; nozzle, tank and both meter readings are printed even when zero. The
// caller has already checked that there is a nozzle number.
void encerrante(Bloco& bloco, const nfe::Tencerrante& enc) {
    bloco.linha("ENCERRANTE").linha("BICO: " + std::to_string(enc.nBico));
    if (enc.nBomba > 0) bloco.linha("BOMBA: " + std::to_string(enc.nBomba));
    bloco.linha("TANQUE: " + std::to_string(enc.nTanque))
        .linha("NO INÍCIO: " + FormatarValorBr(enc.vEncIni, ",0.000"))
        .linha("NO FINAL: " + FormatarValorBr(enc.vEncFin, ",0.000"));
}

} // namespace

// Compares the code as a number, so "2", "02" and " 02 " all find "02-GASOLINA" at index 1.
std::string TextoTipoCombustivel(const std::string& tpComb) {
    static constexpr const char* kCombustiveis[] = {
        "01-ÁLCOOL",
        "02-GASOLINA",
        "03-DIESEL",
        "04-GASOGÊNIO",
        "05-GÁS METANO",
        "06-ELETRICO/F INTERNA",
        "07-ELETRICO/F EXTERNA",
        "08-GASOLINA/GNC",
        "09-ÁLCOOL/GNC",
        "10-DIESEL / GNC",
        "11-VIDE CAMPO OBSERVAÇÃO",
        "12-ÁLCOOL/GNV",
        "13-GASOLINA/GNV",
        "14-DIESEL/GNV",
        "15-GÁS NATURAL VEICULAR",
        "16-ÁLCOOL/GASOLINA",
        "17-GASOLINA/ÁLCOOL/GNV",
        "18-GASOLINA/ELÉTRICO",
    };
    const auto codigo = Aparar(tpComb);
    int valor = 0;
    const auto [fim, erro] = std::from_chars(codigo.data(), codigo.data() + codigo.size(), valor);
    // An empty code fails to parse, and a code such as "2A" stops before its end; both count as
    // unknown. The range test protects the array index, so its upper limit must grow with the
    // table.
    if (erro != std::errc() || fim != codigo.data() + codigo.size() || valor < 1 || valor > 18) return "NÃO DEFINIDO";
    return kCombustiveis[valor - 1];
}

std::string ManterTextoAdicional(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    const auto sep = SeparadorDetalhamentos(settings);
    // Trimming comes first so that a field of blanks counts as empty and adds no separator. " A;B
    // " becomes separator, A, separator, B.
    const auto texto = SubstituirTodos(Aparar(nfe.det[item].infAdProd), ";", sep);
    return texto.empty() ? texto : sep + texto;
}

std::string ManterValAprox(const nfe::TNFe&, int, const RendererSettings&) {
    return {};
}

std::string ManterVeiculos(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    const auto& veic = nfe.det[item].prod.veicProd;
    // The chassis number decides whether the item is a vehicle. Once it is set, all seven lines
    // appear, even those whose value is empty.
    if (veic.chassi.empty()) return {};
    Bloco bloco(settings);
    bloco.abrir()
        .linha("CHASSI: " + veic.chassi)
        .linha("NOME DA COR: " + veic.xCor)
        .linha("NÚMERO DE SÉRIE: " + veic.nSerie)
        .linha("COMBUSTÍVEL: " + TextoTipoCombustivel(veic.tpComb))
        .linha("NÚMERO DO MOTOR: " + veic.nMotor)
        .linha("ANO DO MODELO: " + std::to_string(veic.anoMod))
        .linha("ANO DE FABRICAÇÃO: " + std::to_string(veic.anoFab));
    return std::move(bloco).texto();
}

std::string ManterMedicamentos(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    const auto& meds = nfe.det[item].prod.med;
    if (meds.Count() == 0) return {};
    // The layout version belongs to the whole document, so one test serves all the medicines of
    // the item.
    const bool layout4 = VersaoAPartirDe400(nfe);
    Bloco bloco(settings);
    bloco.abrir();
    for (const auto& med : meds) {
        // From layout 4.00 on, the batches come from the rastro group and are printed by
        // ManterRastro; here only the ANVISA code remains.
        if (layout4)
            bloco.linha("C.P. ANVISA " + med.cProdANVISA);
        else
            medicamentoAte310(bloco, med, settings.Localidade);
        // Applies to both layouts; a maximum price of zero prints no line.
        if (positivo(med.vPMC)) bloco.linha("PMC: R$" + FormatarValorBr(med.vPMC));
    }
    return std::move(bloco).texto();
}

// One opening separator serves the whole list: batches follow one another as plain entries, with
// the aggregation code only where it is filled in.
std::string ManterRastro(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    const auto& lotes = nfe.det[item].prod.rastro;
    if (lotes.Count() == 0) return {};
    Bloco bloco(settings);
    bloco.abrir();
    for (const auto& lote : lotes) {
        bloco.linha("LOTE: " + lote.nLote)
            .linha("QTD: " + FormatarValorBr(lote.qLote))
            .linha("FAB: " + FormatarDataBr(lote.dFab))
            .linha("VAL: " + FormatarDataBr(lote.dVal));
        if (!lote.cAgreg.empty()) bloco.linha("C.AGREGAÇÃO: " + lote.cAgreg);
    }
    return std::move(bloco).texto();
}

std::string ManterArma(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    const auto& armas = nfe.det[item].prod.arma;
    if (armas.Count() == 0) return {};
    Bloco bloco(settings);
    bloco.abrir();
    for (const auto& arma : armas) {
        // Two-way choice: whatever is not taUsoPermitido is printed as restricted.
        const bool permitido = arma.tpArma == nfe::TTipoArma::taUsoPermitido;
        bloco.linha(std::string("TIPO DE ARMA: ") + (permitido ? "0-USO PERMITIDO" : "1-USO RESTRITO"))
            .linha("No. SÉRIE ARMA: " + arma.nSerie)
            .linha("No. SÉRIE CANO: " + arma.nCano)
            .linha("DESCRIÇÃO ARMA: " + arma.descr);
    }
    return std::move(bloco).texto();
}

std::string ManterCombustivel(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    const auto& comb = nfe.det[item].prod.comb;
    // An ANP product code of zero or less means the item is not a fuel, and the other fuel fields
    // are then not looked at.
    if (comb.cProdANP <= 0) return {};
    Bloco bloco(settings);
    bloco.abrir().linha("CÓD. PRODUTO ANP: " + std::to_string(comb.cProdANP));
    if (!comb.CODIF.empty()) bloco.linha("AUTORIZAÇÃO/CODIF: " + comb.CODIF);
    if (positivo(comb.qTemp)) bloco.linha("QTD. FATURADA TEMP. AMBIENTE: " + FormatarValorBr(comb.qTemp, ",0.0000"));
    bloco.linha("UF DE CONSUMO: " + comb.UFCons);
    // The two subgroups have their own markers: a positive taxed quantity for CIDE, a nozzle
    // number above zero for the meter readings.
    if (positivo(comb.CIDE.qBCProd)) cide(bloco, comb.CIDE);
    if (comb.encerrante.nBico > 0) encerrante(bloco, comb.encerrante);
    return std::move(bloco).texto();
}

std::string ManterinfAdProd(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    std::string texto = ManterTextoAdicional(nfe, item, settings) + ManterValAprox(nfe, item, settings);
    // The setting governs the five detail blocks only; the additional text is printed regardless.
    // The order of the calls is the order on paper.
    if (settings.ImprimeDetalhamentoEspecifico)
        texto += ManterVeiculos(nfe, item, settings) + ManterMedicamentos(nfe, item, settings) +
                 ManterRastro(nfe, item, settings) + ManterArma(nfe, item, settings) +
                 ManterCombustivel(nfe, item, settings);
    return texto;
}

std::string ManterXProd(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    return nfe.det[item].prod.xProd + ManterinfAdProd(nfe, item, settings);
}

} // namespace gondar::danfe
