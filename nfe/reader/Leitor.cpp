/*
 * Reads groups and fields out of an XML text by looking for tag text and handing back views into
 * it; no tree is built. An extraction searches the slot above its level, cuts from an opening tag
 * through a closing tag and leaves the result in Grupo, so outer levels have to be extracted
 * before inner ones, and a group before its fields. Searches ask a tag index first and scan the
 * text when no index answers. The indexes and the note of the last group read are mutable, so
 * const field reads change the object too.
 */
#include "nfe/reader/Leitor.h"

#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/FieldConversion.h"
#include "nfe/reader/fast/TextScan.h"

#include <functional>
#include <stdexcept>

namespace gondar::nfe {
namespace {

// std::less_equal orders pointers into unrelated buffers consistently, which the built-in
// comparison does not promise. An empty part sitting exactly at the end of `whole` counts as
// inside.
bool liesWithin(std::string_view part, std::string_view whole) {
    const std::less_equal<const char*> notAfter;
    return notAfter(whole.data(), part.data()) && notAfter(part.data() + part.size(), whole.data() + whole.size());
}

} // namespace

void TLeitor::LimparIndices() {
    for (auto& indice : indices_)
        indice.clear();
}

void TLeitor::EsquecerTexto(std::string_view texto) {
    for (auto& indice : indices_)
        if (indice.overlaps(texto)) indice.clear();
}

// On equal sizes the first index is replaced. With texts of 500,000 and 4,000 bytes held, the
// second goes and the first stays.
void TLeitor::Indexar(std::string_view texto) {
    if (!BuscaIndexada) return;
    (indices_[0].textSize() <= indices_[1].textSize() ? indices_[0] : indices_[1]).build(texto);
}

std::size_t TLeitor::Buscar(std::string_view texto, std::string_view padrao, std::size_t de) const {
    if (BuscaIndexada)
        for (const auto& indice : indices_)
            if (indice.covers(texto))
                if (const auto posicao = indice.findPattern(texto, padrao, de)) return *posicao;
    // Reached when no index covers the text or a covering one declines. An index answer of npos
    // has already been returned above as a definite miss.
    return scan::find(texto, padrao, de);
}

// The index whose text holds `parte`. Arquivo gets one when `parte` lies in it, in place of the index of the
// smaller text, so that the document's survives the items indexed one by one in between.
MarkupIndex* TLeitor::indicePara(std::string_view parte) const {
    if (!BuscaIndexada) return nullptr;
    for (auto& indice : indices_)
        if (indice.covers(parte)) return &indice;
    // Only Arquivo is indexed on demand; a text outside it has to be passed to Indexar first, or
    // its searches scan.
    if (!liesWithin(parte, Arquivo)) return nullptr;
    MarkupIndex& livre = indices_[0].textSize() <= indices_[1].textSize() ? indices_[0] : indices_[1];
    // The whole of Arquivo is indexed even for a small `parte`, so later searches elsewhere in it
    // find this index covering them.
    livre.build(Arquivo);
    return &livre;
}

bool TLeitor::TalvezContenha(std::string_view texto, const TagName& tag) const {
    if (BuscaIndexada)
        for (const auto& indice : indices_)
            if (indice.covers(texto)) return indice.mayHold(tag);
    // Without an index nothing is known, and only true keeps a caller from skipping a group that
    // is there.
    return true;
}

// "<tag>" and "</tag>" in Grupo, letters in either case.
MarkupIndex::FieldTags TLeitor::tagsDeCampo(const TagName& tag) const {
    if (BuscaIndexada && indiceTabelado_ != nullptr && tag.indexable() && indiceTabelado_->tabulated(Grupo))
        return indiceTabelado_->tabulatedField(tag);
    if (MarkupIndex* indice = indicePara(Grupo)) {
        // A table costs a pass over the group's tags: worth it for the groups whose many fields are read, not for
        // the whole document, of which only a few are.
        constexpr std::size_t kMaiorGrupoTabulado = 8192;
        // Compares address and length, not content. The first field read from a group is searched
        // for, the second finds the same view and tabulates it, and later ones leave through the
        // shortcut at the top.
        const bool mesmoGrupo = Grupo.data() == ultimoGrupoLido_.data() && Grupo.size() == ultimoGrupoLido_.size();
        ultimoGrupoLido_ = Grupo;
        if (mesmoGrupo && Grupo.size() <= kMaiorGrupoTabulado && !indice->tabulated(Grupo)) {
            indice->tabulate(Grupo);
            indiceTabelado_ = indice;
        }
        if (const auto tags = indice->findField(Grupo, tag)) return *tags;
    }
    // The two positions are found independently, so the closing tag may come first;
    // conteudoDoCampo checks their order.
    return {scan::findTagIgnoringCase(Grupo, tag.text(), false), scan::findTagIgnoringCase(Grupo, tag.text(), true)};
}

std::size_t TLeitor::tagDeFechamento(std::string_view texto, const TagName& tag, char fechador) const {
    if (const MarkupIndex* indice = indicePara(texto))
        if (const auto posicao = indice->find(texto, tag, fechador, true)) return *posicao;
    return scan::findMarkup(texto, tag.text(), fechador, true);
}

// "</tag>", or "</tag:" when that is absent.
std::size_t TLeitor::tagDeFechamento(std::string_view texto, const TagName& tag) const {
    const std::size_t p = tagDeFechamento(texto, tag, '>');
    // The ':' form is tried only after '>' failed in the whole text, so a later "</tag>" wins over
    // an earlier "</tag:".
    return p != scan::npos ? p : tagDeFechamento(texto, tag, ':');
}

// "<tag>", else "<tag ", else "<tag:".
std::size_t TLeitor::tagDeAbertura(std::string_view texto, const TagName& tag) const {
    if (const MarkupIndex* indice = indicePara(texto))
        if (const auto posicao = indice->findOpening(texto, tag)) return *posicao;
    // The order is by form, not by position: "<det>" at offset 900 is preferred to "<det " at
    // offset 100.
    for (const char fechador : {'>', ' ', ':'}) {
        const std::size_t p = scan::findMarkup(texto, tag.text(), fechador, false);
        if (p != scan::npos) return p;
    }
    return scan::npos;
}

// The text after the first "</tag>"; empty when there is none.
std::string_view TLeitor::depoisDoFechamento(std::string_view texto, const TagName& tag) const {
    const std::size_t p = tagDeFechamento(texto, tag, '>');
    // The 3 stands for "</" and ">": with "</det>" at 100 the rest starts at 106.
    return p == scan::npos ? std::string_view{} : texto.substr(p + tag.size() + 3);
}

// Besides choosing the slot, this refreshes slot 0 from Arquivo and empties Grupo, so fields read
// after a failed extraction come out empty instead of from the previous group. A bad level throws
// before anything changes.
std::string_view TLeitor::espacoDeBusca(int nivel) {
    if (nivel < 1 || nivel > NiveisMaximos) throw std::out_of_range("Argument out of range");
    Nivel[0] = Arquivo;
    Grupo = {};
    return Nivel[static_cast<std::size_t>(nivel - 1)];
}

std::string_view TLeitor::extrairDe(int nivel, std::string_view busca, const TagName& tagInicio,
                                    const TagName& tagFim) {
    // The closing tag is located first and the opening tag is then sought only before it, so the
    // opening of a later group is not paired with this closing. In "xx<a>1</a><a>2</a>" fim is 6,
    // the cut keeps 10 characters, inicio is 2 and the group is "<a>1</a>".
    const std::size_t fim = tagDeFechamento(busca, tagFim);
    if (fim == scan::npos) return {};
    busca = busca.substr(0, fim + tagFim.size() + 3); // through the closing tag
    const std::size_t inicio = tagDeAbertura(busca, tagInicio);
    if (inicio == scan::npos) return {};
    Grupo = scan::trimRight(busca.substr(inicio));
    Nivel[static_cast<std::size_t>(nivel)] = Grupo;
    return Grupo;
}

std::string_view TLeitor::rExtrai(int nivel, const TagName& tagInicio) {
    return extrairDe(nivel, espacoDeBusca(nivel), tagInicio, tagInicio);
}

std::string_view TLeitor::rExtrai(int nivel, const TagName& tagInicio, const TagName& tagFim, int ocorrencia) {
    const TagName& fim = tagFim.size() == 0 ? tagInicio : tagFim;
    std::string_view busca = espacoDeBusca(nivel);
    // Skips one closing tag per earlier occurrence. When they run out `busca` becomes empty and so
    // does the result; an `ocorrencia` below 1 acts as 1.
    for (int i = 1; i < ocorrencia; ++i)
        busca = depoisDoFechamento(busca, fim);
    return extrairDe(nivel, busca, tagInicio, fim);
}

TLeitor::Ocorrencias::Ocorrencias(TLeitor& leitor, int nivel, const TagName& tag)
    : leitor_(leitor), nivel_(nivel), tag_(tag) {}

std::string_view TLeitor::Ocorrencias::Proxima() {
    // Called on each round, not just the first, because it also empties Grupo; after the last
    // occurrence no old group is left there.
    const std::string_view espaco = leitor_.espacoDeBusca(nivel_);
    // restante_ still begins before the group returned last, so its first closing tag is the one
    // to step over. Once it is empty, further calls keep giving empty.
    restante_ = primeira_ ? espaco : leitor_.depoisDoFechamento(restante_, tag_);
    primeira_ = false;
    return leitor_.extrairDe(nivel_, restante_, tag_, tag_);
}

std::string_view TLeitor::rCampoBrutoBuscado(const TagName& nome) const {
    const std::string_view texto = nome.text();
    // The name is prepared again only if it has something to trim. The trimmed size must go to
    // conteudoDoCampo, which uses it to step over the opening tag.
    const bool aparar = !texto.empty() && (scan::isTrimmed(texto.front()) || scan::isTrimmed(texto.back()));
    const TagName tag = aparar ? TagName::of(scan::trim(texto)) : nome;
    return conteudoDoCampo(tag.size(), tagsDeCampo(tag));
}

namespace {

// A field's value through `convert`: straight from the text found when it holds no reference, else from its
// resolved text.
template <typename Convert> auto converted(std::string_view campo, Convert convert) {
    // References have to be resolved before converting: integerField would read "&#53;" as 53
    // instead of 5. The resolved string is a temporary, so `convert` must return a value and not a
    // view of its argument.
    if (campo.find('&') == std::string_view::npos) return convert(campo);
    return convert(documentFieldText(campo));
}

} // namespace

std::string TLeitor::rCampoTexto(const TagName& tag) const {
    return documentFieldText(rCampoBruto(tag));
}
std::int32_t TLeitor::rCampoInteiro(const TagName& tag) const {
    return converted(rCampoBruto(tag), [](std::string_view t) { return integerField(t); });
}
double TLeitor::rCampoDecimal(const TagName& tag) const {
    return converted(rCampoBruto(tag), [](std::string_view t) { return decimalField(t); });
}
Currency TLeitor::rCampoCurrency(const TagName& tag) const {
    const std::string_view campo = rCampoBruto(tag);
    if (campo.empty()) return Currency{}; // most amount fields of a group are absent
    return converted(campo, [](std::string_view t) { return currencyField(t); });
}
TDateTime TLeitor::rCampoData(const TagName& tag) const {
    return converted(rCampoBruto(tag), [](std::string_view t) { return dateField(t); });
}
TDateTime TLeitor::rCampoDataHora(const TagName& tag) const {
    return converted(rCampoBruto(tag), [](std::string_view t) { return dateTimeField(t); });
}
TDateTime TLeitor::rCampoHora(const TagName& tag) const {
    return converted(rCampoBruto(tag), [](std::string_view t) { return timeField(t); });
}

std::string TLeitor::rCampoCNPJCPF() const {
    std::string documento = rCampoTexto(TagName("CNPJ"));
    // An absent CNPJ and one that is present but blank both lead to CPF.
    return scan::trim(documento).empty() ? rCampoTexto(TagName("CPF")) : documento;
}

std::string TLeitor::rAtributo(std::string_view atributo, std::string_view tag) const {
    const std::string_view nome = scan::trim(atributo);
    if (nome.empty()) return {};
    std::string padrao(nome);
    // The '=' keeps a bare name from matching plain text. Unlike field tags, attribute names are
    // matched in exact letter case.
    if (!nome.ends_with('=')) padrao += '=';
    std::size_t posicao = Grupo.find(padrao);
    if (posicao == scan::npos && !nome.ends_with('=')) {
        // Second try for a name followed by a space, as in Id ="1"; a caller who wrote the '='
        // gets no such retry.
        padrao.back() = ' ';
        posicao = Grupo.find(padrao);
    }
    if (!tag.empty()) {
        const std::size_t posicaoTag = Grupo.find(tag);
        // A match before the tag is dropped and the search restarts at the tag: with the attribute
        // at 5 and the tag at 40 it resumes from 40. A miss stays a miss, since npos is not below
        // any found position.
        if (posicaoTag != scan::npos && posicao < posicaoTag) posicao = Grupo.find(padrao, posicaoTag);
    }
    if (posicao == scan::npos) return {};
    const std::string_view resto = scan::trim(Grupo.substr(posicao + padrao.size()));
    const std::size_t abre = resto.find_first_of("\"'");
    if (abre == scan::npos) return {};
    // The value ends at the same kind of quote that opened it, so an apostrophe inside double
    // quotes belongs to the value.
    const std::size_t fecha = resto.find(resto[abre], abre + 1);
    if (fecha == scan::npos) return {};
    return documentFieldText(scan::trimLeft(resto.substr(abre + 1, fecha - abre - 1)));
}

int TLeitor::PosLast(std::string_view sub, std::string_view text) {
    // rfind would find an empty `sub` at the end of the text, giving size + 1 instead of 0. For
    // "." in "a.b.c" it gives 3, hence 4.
    if (sub.empty()) return 0;
    const std::size_t p = text.rfind(sub);
    return p == scan::npos ? 0 : static_cast<int>(p + 1);
}

} // namespace gondar::nfe
