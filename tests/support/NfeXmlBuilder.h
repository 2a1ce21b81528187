#pragma once
// Small NF-e texts for tests: one document with the items and complementary information a test needs.
#include <cstdio>
#include <string>
#include <vector>

namespace gondar::testing {

struct NfeItem {
    std::string cProd = "001", cEAN = "7891234567895", xProd = "ARROZ TIPO 1", NCM = "10063021", CFOP = "5102";
    std::string uCom = "UN", qCom = "1.0000", vUnCom = "1.00", vProd = "1.00";
};

struct NfeDocument {
    int nNF = 123;
    std::vector<NfeItem> items{NfeItem{}};
    std::string infCpl;
    std::string key = "35230712345678000199550010000001231000001232";
};

// The access key of invoice `nNF` of series 1 from the issuer `cnpj`, with its check digit.
inline std::string accessKeyFor(int nNF, const std::string& cnpj = "12345678000199") {
    char number[10];
    std::snprintf(number, sizeof number, "%09d", nNF);
    const std::string first = "352307" + cnpj + "55001" + number + "1" + "00000001";
    int sum = 0, weight = 2;
    for (auto c = first.rbegin(); c != first.rend(); ++c) {
        sum += (*c - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int digit = 11 - sum % 11;
    return first + std::to_string(digit >= 10 ? 0 : digit);
}

inline std::string nfeElement(const NfeDocument& document) {
    std::string xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + document.key +
                      "\" versao=\"4.00\"><ide><cUF>35</cUF><cNF>00000123</cNF><natOp>VENDA</natOp><mod>55</mod>"
                      "<serie>1</serie><nNF>" + std::to_string(document.nNF) +
                      "</nNF><dhEmi>2023-07-20T10:15:30-03:00</dhEmi><tpNF>1</tpNF></ide>"
                      "<emit><CNPJ>12345678000199</CNPJ><xNome>EMITENTE LTDA</xNome></emit>";
    int number = 1;
    for (const auto& item : document.items) {
        xml += "<det nItem=\"" + std::to_string(number++) + "\"><prod><cProd>" + item.cProd + "</cProd><cEAN>" +
               item.cEAN + "</cEAN><xProd>" + item.xProd + "</xProd><NCM>" + item.NCM + "</NCM><CFOP>" + item.CFOP +
               "</CFOP><uCom>" + item.uCom + "</uCom><qCom>" + item.qCom + "</qCom><vUnCom>" + item.vUnCom +
               "</vUnCom><vProd>" + item.vProd + "</vProd></prod><imposto></imposto></det>";
    }
    xml += "<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total>";
    if (!document.infCpl.empty()) xml += "<infAdic><infCpl>" + document.infCpl + "</infCpl></infAdic>";
    return xml + "</infNFe></NFe>";
}

inline std::string nfeProcFile(const std::vector<NfeDocument>& documents) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    for (const auto& document : documents)
        xml += "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + nfeElement(document) +
               "</nfeProc>";
    return xml;
}

} // namespace gondar::testing
