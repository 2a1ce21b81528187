// Line breaks in the item region: CR LF pairs are taken out of it before the items are read, so one inside an item
// joins what it separated, while the items it only separates read as they are written. Items of both kinds mixed
// in one document, read with and without the tag index.
#include "nfe/model/NFe.h"
#include "nfe/model/NotasFiscais.h"
#include "nfe/reader/NFeR.h"

#include <gtest/gtest.h>

#include <string>

using namespace gondar::nfe;

namespace {

std::string item(const std::string& startTag, const std::string& xProd, const std::string& infAdProd) {
    return startTag + "<prod><cProd>C</cProd><xProd>" + xProd + "</xProd><qCom>2,5000</qCom></prod><infAdProd>" +
           infAdProd + "</infAdProd></det>";
}

const std::string kDocument =
    "<NFe><infNFe Id=\"NFe35240112345678000195550010000000091000000094\" versao=\"4.00\"><ide><nNF>9</nNF></ide>\r\n" +
    item("<det nItem=\"1\">", "PRIMEIRO", "LOTE 1") + "\r\n" +
    item("<det nItem=\"2\">", "SEGUNDO\r\nITEM", "LOTE 2\r\nVAL 2") + "\r\n\r\n" +
    item("<det\r\n nItem=\"3\">", "TERCEIRO", "LOTE 3") + "\r\n" + item("<det nItem=\"4\">", "QUARTO", "LOTE 4") +
    item("<det nItem=\"5\">", "QUINTO\rX", "LOTE 5\r\r\nY") + "\r\n<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total></infNFe></NFe>";

TEST(ReaderItemRegion, LineBreaksInsideItemsAreDroppedAndItemsBetweenThemReadAsWritten) {
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromString(kDocument));
    const TNFe& nfe = notas[0].NFe;
    ASSERT_EQ(nfe.det.Count(), 5);
    const struct {
        int nItem;
        const char* xProd;
        const char* infAdProd;
    } expected[] = {{1, "PRIMEIRO", "LOTE 1"},
                    {2, "SEGUNDOITEM", "LOTE 2VAL 2"},
                    {3, "TERCEIRO", "LOTE 3"},
                    {4, "QUARTO", "LOTE 4"},
                    {5, "QUINTO\rX", "LOTE 5\rY"}}; // a CR alone stays, as does the first of CR CR LF
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        EXPECT_EQ(nfe.det[i].prod.nItem, expected[i].nItem);
        EXPECT_EQ(nfe.det[i].prod.xProd, expected[i].xProd);
        EXPECT_EQ(nfe.det[i].infAdProd, expected[i].infAdProd);
        EXPECT_EQ(nfe.det[i].prod.qCom, Currency::fromUnits(25000));
    }
    EXPECT_EQ(nfe.total.ICMSTot.vNF, Currency::fromUnits(10000));
}

TEST(ReaderItemRegion, ReadsTheSameWithAndWithoutTheIndex) {
    TNFe indexed;
    TNFe scanned;
    TNFeR indexedReader(indexed);
    TNFeR scannedReader(scanned);
    scannedReader.Leitor.BuscaIndexada = false;
    indexedReader.DefinirArquivo(kDocument);
    scannedReader.DefinirArquivo(kDocument);
    indexedReader.LerDocumento();
    scannedReader.LerDocumento();
    EXPECT_EQ(indexed.det.Count(), 5);
    EXPECT_TRUE(indexed == scanned);
}

} // namespace
