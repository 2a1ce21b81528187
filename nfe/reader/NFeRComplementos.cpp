// The groups after payment: intermediary, additional information, export, purchase and sugar cane.
#include "nfe/reader/NFeR.h"

#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/FieldConversion.h"

namespace gondar::nfe {

// Reads the optional level 1 groups that follow payment into the document. Each method has existe
// select its group in the shared Leitor, and the field readers then take their values from that
// group. An absent group is skipped, so its fields and lists stay as they were. Repeated entries
// go through lerLista, which moves Leitor from one occurrence to the next, so a group's own fields
// are read before its lists.
void TNFeR::lerInfAdic() {
    if (!existe(1, "infAdic")) return;
    auto& inf = nfe_.infAdic;
    inf.infAdFisco = texto("infAdFisco");
    inf.infCpl = texto("infCpl");
    auto lerObservacao = [this](auto& observacao) {
        observacao.xCampo = ansiToUtf8(Leitor.rAtributo("xCampo"));
        observacao.xTexto = texto("xTexto");
    };
    lerLista(inf.obsCont, 2, "obsCont", lerObservacao);
    lerLista(inf.obsFisco, 2, "obsFisco", lerObservacao);
    lerLista(inf.procRef, 2, "procRef", [this](TprocRefCollectionItem& proc) {
        proc.nProc = texto("nProc");
        proc.indProc = codigo<TIndicadorProcesso>("indProc");
    });
}

void TNFeR::lerInfIntermed() {
    if (!existe(1, "infIntermed")) return;
    nfe_.infIntermed.CNPJ = texto("CNPJ");
    nfe_.infIntermed.idCadIntTran = texto("idCadIntTran");
}

void TNFeR::lerExportaCompra() {
    if (existe(1, "exporta")) {
        auto& exporta = nfe_.exporta;
        exporta.UFSaidaPais = texto("UFSaidaPais");
        exporta.xLocExporta = texto("xLocExporta");
        exporta.xLocDespacho = texto("xLocDespacho");
        exporta.UFEmbarq = texto("UFEmbarq");
        exporta.xLocEmbarq = texto("xLocEmbarq");
    }
    // Looked for whether or not exporta was found: the two groups are independent, so the absence
    // of the first must not end the method.
    if (existe(1, "compra")) {
        nfe_.compra.xNEmp = texto("xNEmp");
        nfe_.compra.xPed = texto("xPed");
        nfe_.compra.xCont = texto("xCont");
    }
}

void TNFeR::lerCana() {
    if (!existe(1, "cana")) return;
    auto& cana = nfe_.cana;
    cana.safra = texto("safra");
    cana.ref = texto("ref");
    cana.qTotMes = decimal("qTotMes");
    cana.qTotAnt = decimal("qTotAnt");
    cana.qTotGer = decimal("qTotGer");
    cana.vFor = valor("vFor");
    cana.vTotDed = valor("vTotDed");
    cana.vLiqFor = valor("vLiqFor");
    lerLista(cana.forDia, 2, "forDia", [this](TForDiaCollectionItem& dia) {
        // The day is an attribute of the forDia start tag, while the quantity is an element inside
        // it: dia="5" gives 5.
        dia.dia = integerField(Leitor.rAtributo("dia"));
        dia.qtde = valor("qtde");
    });
    lerLista(cana.deduc, 2, "deduc", [this](TDeducCollectionItem& deducao) {
        deducao.xDed = texto("xDed");
        deducao.vDed = valor("vDed");
    });
}

} // namespace gondar::nfe
