#pragma once
// Small builders of in-memory NF-e documents for the DANFe data tests.
#include "nfe/model/NFe.h"

#include <string>

namespace gondar::danfe::testing {

inline nfe::Currency dinheiro(double value) {
    return nfe::Currency::fromDouble(value);
}

// A layout 4.00 document authorised in production: invoice 1234, series 1, issued 2019-07-15 10:30:00.
inline nfe::TNFe notaAutorizada() {
    nfe::TNFe nota;
    nota.infNFe.Id = "NFe35190712345678000195550010000012341123456780";
    nota.infNFe.versao = 4.00;
    nota.ide.nNF = 1234;
    nota.ide.serie = 1;
    nota.ide.natOp = "VENDA";
    nota.ide.dhEmi = nfe::encodeDateTime(2019, 7, 15, 10, 30, 0);
    nota.ide.tpEmis = nfe::TTipoEmissao::teNormal;
    nota.ide.tpAmb = nfe::TTipoAmbiente::taProducao;
    nota.ide.tpNF = nfe::TTipoNFe::tnSaida;
    nota.emit.CNPJCPF = "12345678000195";
    nota.emit.xNome = "EMITENTE LTDA";
    nota.emit.enderEmit = {"RUA DAS FLORES", "100", "",       "CENTRO",    3550308, "SAO PAULO", "SP",
                           1234567,          1058,  "BRASIL", "1133334444"};
    nota.dest.CNPJCPF = "98765432000110";
    nota.dest.xNome = "DESTINATARIO SA";
    nota.dest.enderDest.UF = "RJ";
    nota.dest.enderDest.cMun = 3304557;
    nota.total.ICMSTot.vNF = dinheiro(1234.56);
    nota.procNFe.cStat = 100;
    nota.procNFe.nProt = "135190000000001";
    nota.procNFe.dhRecbto = nfe::encodeDateTime(2019, 7, 15, 10, 31, 5);
    nota.procNFe.xMotivo = "Autorizado o uso da NF-e";
    return nota;
}

// A document as it stands before it is sent: no protocol at all.
inline nfe::TNFe notaSemProtocolo(nfe::TTipoEmissao tpEmis = nfe::TTipoEmissao::teNormal) {
    auto nota = notaAutorizada();
    nota.procNFe = nfe::TProcNFe{};
    nota.ide.tpEmis = tpEmis;
    return nota;
}

// Appends an item and returns it for further setting.
inline nfe::TDetCollectionItem& novoItem(nfe::TNFe& nota, const std::string& xProd = "PRODUTO") {
    auto& det = nota.det.New();
    det.prod.nItem = nota.det.Count();
    det.prod.cProd = "P" + std::to_string(det.prod.nItem);
    det.prod.xProd = xProd;
    det.prod.cEAN = "SEM GTIN";
    det.prod.uCom = "UN";
    det.prod.qCom = dinheiro(1);
    det.prod.vUnCom = 10.0;
    det.prod.vProd = dinheiro(10);
    return det;
}

} // namespace gondar::danfe::testing
