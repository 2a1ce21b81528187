#include "danfe/layout/TextWrap.h"

#include "danfe/layout/Fonts.h"
#include "danfe/layout/PageGeometry.h"

#include <QString>
#include <QStringList>

namespace gondar::danfe {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringList paragrafos(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    return normal.split(u'\n');
}

// The longest leading part of a word that fits, at least one character (never half a surrogate pair).
qsizetype prefixoQueCabe(const QString& word, const FontSpec& font, double largura) {
    qsizetype best = 0;
    qsizetype i = 0;
    while (i < word.size()) {
        qsizetype next = i + ((word[i].isHighSurrogate() && i + 1 < word.size()) ? 2 : 1);
        if (best > 0 && LarguraTexto(font, word.left(next)) > largura + kFolgaDeMedida) break;
        best = next;
        i = next;
    }
    return best;
}

struct Palavra {
    QString brancosAntes;
    QString texto;
};

std::vector<Palavra> palavras(const QString& paragrafo) {
    std::vector<Palavra> result;
    qsizetype i = 0;
    while (i < paragrafo.size()) {
        const qsizetype inicioBrancos = i;
        while (i < paragrafo.size() && isBlank(paragrafo[i]))
            ++i;
        const qsizetype inicioPalavra = i;
        while (i < paragrafo.size() && !isBlank(paragrafo[i]))
            ++i;
        result.push_back({paragrafo.mid(inicioBrancos, inicioPalavra - inicioBrancos),
                          paragrafo.mid(inicioPalavra, i - inicioPalavra)});
    }
    return result;
}

void quebrarParagrafo(const QString& paragrafo, const FontSpec& font, double largura, std::vector<std::string>& out) {
    QString atual;
    bool primeira = true; // blanks opening a paragraph are kept, blanks at a wrap are dropped
    for (const Palavra& palavra : palavras(paragrafo)) {
        if (palavra.texto.isEmpty()) continue; // trailing blanks
        const QString candidato = (primeira ? QString() : atual) + palavra.brancosAntes + palavra.texto;
        if (LarguraTexto(font, candidato) <= largura + kFolgaDeMedida) {
            atual = candidato;
            primeira = false;
            continue;
        }
        if (!primeira) out.push_back(atual.toStdString());
        primeira = false;
        QString resto = palavra.texto;
        while (LarguraTexto(font, resto) > largura + kFolgaDeMedida) {
            const qsizetype cabe = prefixoQueCabe(resto, font, largura);
            if (cabe >= resto.size()) break;
            out.push_back(resto.left(cabe).toStdString());
            resto = resto.mid(cabe);
        }
        atual = resto;
    }
    out.push_back(atual.toStdString());
}

} // namespace

std::vector<std::string> QuebrarLinhas(std::string_view utf8, const FontSpec& font, double largura) {
    std::vector<std::string> lines;
    if (utf8.empty()) return lines;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (const QString& paragrafo : paragrafos(text))
        quebrarParagrafo(paragrafo, font, largura, lines);
    return lines;
}

} // namespace gondar::danfe
