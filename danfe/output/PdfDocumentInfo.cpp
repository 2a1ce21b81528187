#include "danfe/output/PdfDocumentInfo.h"

#include "danfe/data/DateFormat.h"
#include "danfe/data/NumberFormat.h"
#include "danfe/data/TextFormat.h"
#include "nfe/key/KeyCharacters.h"

#include <QLocale>

#include <cstdlib>

namespace gondar::danfe {

namespace {

std::string escaparXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // Control characters are not allowed in XML 1.0 text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
        }
    }
    return out;
}

} // namespace

std::string NumeroAgrupado(int nNF, const std::string& separadorMilhar) {
    const std::string digitos = CompletarEsquerda(std::to_string(std::abs(static_cast<long long>(nNF))), 9, '0');
    return digitos.substr(0, 3) + separadorMilhar + digitos.substr(3, 3) + separadorMilhar + digitos.substr(6, 3);
}

std::string SeparadorMilhar(const QLocale& locale) {
    return locale.groupSeparator().toStdString();
}

InformacoesPdf InformacoesDocumentoPdf(const nfe::TNFe& nfe, const std::string& separadorMilhar) {
    const std::string numero = NumeroAgrupado(nfe.ide.nNF, separadorMilhar);
    InformacoesPdf info;
    info.titulo = "DANFE - Nota fiscal nº " + numero;
    info.palavrasChave = "Número:" + numero + "; Data de emissão: " + FormatarDataBr(nfe.ide.dhEmi) +
                         "; Destinatário: " + nfe.dest.xNome + "; CNPJ: " + nfe::keyCharactersOf(nfe.dest.CNPJCPF) +
                         "; Valor total: " + FormatarValorBr(nfe.total.ICMSTot.vNF);
    return info;
}

InformacoesPdf InformacoesDocumentoPdf(const nfe::TNFe& nfe, const QLocale& locale) {
    return InformacoesDocumentoPdf(nfe, SeparadorMilhar(locale));
}

QByteArray MetadadosXmp(const InformacoesPdf& info) {
    const std::string xmp =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
        escaparXml(info.titulo) +
        "</rdf:li></rdf:Alt></dc:title>\n"
        "   <dc:creator><rdf:Seq><rdf:li>" +
        escaparXml(info.autor) +
        "</rdf:li></rdf:Seq></dc:creator>\n"
        "   <pdf:Keywords>" +
        escaparXml(info.palavrasChave) +
        "</pdf:Keywords>\n"
        "   <pdf:Producer>" +
        escaparXml(info.criador) +
        "</pdf:Producer>\n"
        "   <xmp:CreatorTool>" +
        escaparXml(info.criador) +
        "</xmp:CreatorTool>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>";
    return QByteArray::fromStdString(xmp);
}

} // namespace gondar::danfe
