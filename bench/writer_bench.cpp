// The NF-e writer against the reader, in the same run, on synthetic documents of 990 items (the most an NF-e may
// hold) and of 10 items:
//  - writing the 990-item document costs at most what reading its text costs (the writer only appends text);
//  - the writer's cost per item at 990 items is at most 1.2 times that at 10 items.
// Prints the figures and the ratios.
#include "BenchClock.h"
#include "nfe/model/NotasFiscais.h"
#include "nfe/writer/NFeW.h"

#include <cstdio>
#include <string>

namespace {

using namespace gondar::nfe;

class FixedRandom : public RandomSource {
public:
    int below(int) override { return 24681357; }
};

// A document with `items` items carrying the fields a real sale does: product, ICMS with ST, IPI, PIS, COFINS.
TNFe document(int items) {
    TNotasFiscais notas;
    TNFe nfe = notas.Add().NFe;
    nfe.ide.cUF = 35;
    nfe.ide.natOp = "VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS";
    nfe.ide.nNF = 4711;
    nfe.ide.dhEmi = encodeDateTime(2024, 5, 10, 14, 30, 0);
    nfe.emit.CNPJCPF = "34128745000152";
    nfe.emit.xNome = "DISTRIBUIDORA DE ALIMENTOS SÃO JOÃO LTDA";
    nfe.emit.enderEmit.xLgr = "RUA DAS FLORES";
    nfe.emit.IE = "111222333444";
    nfe.dest.CNPJCPF = "06117473000150";
    nfe.dest.xNome = "MERCADO CENTRAL";
    for (int i = 1; i <= items; ++i) {
        auto& det = nfe.det.New();
        det.prod.nItem = i;
        det.prod.cProd = "P" + std::to_string(100000 + i);
        det.prod.cEAN = "7891000315507";
        det.prod.cEANTrib = "7891000315507";
        det.prod.xProd = "CAFÉ TORRADO E MOÍDO EXTRA FORTE 500G - LOTE " + std::to_string(i);
        det.prod.NCM = "09012100";
        det.prod.CFOP = "5405";
        det.prod.uCom = det.prod.uTrib = "UN";
        det.prod.qCom = det.prod.qTrib = Currency::fromDouble(12 + i % 7);
        det.prod.vUnCom = det.prod.vUnTrib = 18.4567891234;
        det.prod.vProd = Currency::fromDouble(221.48);
        det.infAdProd = "Validade 12 meses & conservar em local seco";
        auto& icms = det.imposto.ICMS;
        icms.CST = TCSTIcms::cst10;
        icms.vBC = Currency::fromDouble(221.48);
        icms.pICMS = Currency::fromDouble(18);
        icms.vICMS = Currency::fromDouble(39.87);
        icms.vBCST = Currency::fromDouble(300.12);
        icms.pICMSST = Currency::fromDouble(18);
        icms.vICMSST = Currency::fromDouble(14.15);
        det.imposto.IPI.cEnq = "999";
        det.imposto.IPI.CST = TCstIpi::ipi50;
        det.imposto.IPI.vBC = Currency::fromDouble(221.48);
        det.imposto.IPI.pIPI = Currency::fromDouble(5);
        det.imposto.IPI.vIPI = Currency::fromDouble(11.07);
        det.imposto.PIS.vBC = det.imposto.COFINS.vBC = Currency::fromDouble(221.48);
        det.imposto.PIS.pPIS = Currency::fromDouble(1.65);
        det.imposto.COFINS.pCOFINS = Currency::fromDouble(7.6);
    }
    return nfe;
}

std::string written(TNFe& nfe) {
    FixedRandom random;
    TNFeW writer(nfe, {}, random);
    writer.GerarXml();
    return writer.Gerador.ArquivoFormatoXML;
}

// One generation as GerarXML runs it: a fresh writer, its text built and left there.
std::size_t generate(TNFe& nfe) {
    FixedRandom random;
    TNFeW writer(nfe, {}, random);
    writer.GerarXml();
    return writer.Gerador.ArquivoFormatoXML.size();
}

} // namespace

int main() {
    using gondar::bench::bestSeconds;
    TNFe big = document(990);
    TNFe small = document(10);
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + written(big);
    std::size_t sink = 0;

    const double write990 = bestSeconds(7, [&] { sink += generate(big); });
    const double read990 = bestSeconds(7, [&] {
        TNotasFiscais notas;
        notas.LoadFromString(text);
        sink += static_cast<std::size_t>(notas[0].NFe.det.Count());
    });
    const double write10 = bestSeconds(200, [&] { sink += generate(small); });

    std::printf("990-item document: %zu bytes of XML\n", text.size());
    gondar::bench::printRatio("write 990 items vs read them", write990, read990, "read");
    gondar::bench::printRatio("write per item, 990 vs 10 items", write990 / 990, write10 / 10, "10 items");
    std::printf("(limits: write/read <= 1.00, per-item 990/10 <= 1.20)  [%zu]\n", sink % 10);
    return 0;
}
