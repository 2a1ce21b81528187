// The document writer on the document "Gerar XML" makes, on groups outside its path, and saving.
#include "ReaderTestSupport.h"
#include "nfe/model/NotasFiscais.h"
#include "nfe/writer/NFeW.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace gondar::nfe;

namespace {

// Builds small documents in memory, lets TNFeW turn them into XML and compares the text and the
// alert lines; later tests save through TNotasFiscais into a temporary folder or call GerarXML on
// a single item. The writer tests need repeatable output, so this source returns the same number
// whatever the limit, and the fixture below fixes the time zone. Generating also writes to the
// model: the document Id is read back from it afterwards.
class FixedRandom : public RandomSource {
public:
    // The number reappears as cNF and as the eight digits before the last one in the key.
    int below(int) override { return 24681357; }
};

// Fixes the host offset at -03:00 for the test's lifetime.
class BrasiliaTime : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
        // POSIX counts offsets westwards, so 3 means three hours behind UTC; the name in angle
        // brackets is only a label. No daylight saving rule follows, so the offset is -03:00 on
        // every date.
        setenv("TZ", "<-03>3", 1);
        // Makes the C library take up the changed variable; not every local time function rereads
        // it by itself.
        tzset();
    }
    void TearDown() override {
        // The environment belongs to the whole process, so later tests must find it as it was,
        // including the case that TZ was not set.
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    // Tells a variable that was set but empty from one that was not set.
    bool had_ = false;
};

// The tests fill this by position. cfop comes before ncm, and since both are strings, swapping
// them would still compile.
struct Row {
    std::string cod, ean, descricao, und, cfop, ncm;
    double qtd, vunitario, vtotal;
};

// One listing row as "Gerar XML" fills it into an item.
void addRow(TNFe& nfe, const Row& row) {
    auto& det = nfe.det.New();
    // Count() already includes the item just added, so numbering starts at 1.
    det.prod.nItem = nfe.det.Count();
    det.prod.cProd = row.cod;
    det.prod.cEAN = row.ean;
    det.prod.xProd = row.descricao;
    det.prod.uCom = row.und;
    // Quantities and totals become Currency with four decimals, while the unit price stays a
    // double, so 3.3333333333 keeps its ten decimals.
    det.prod.qCom = Currency::fromDouble(row.qtd);
    det.prod.vUnCom = row.vunitario;
    det.prod.vProd = Currency::fromDouble(row.vtotal);
    det.prod.cEANTrib = row.ean;
    det.prod.uTrib = row.und;
    det.prod.qTrib = Currency::fromDouble(row.qtd);
    det.prod.vUnTrib = row.vunitario;
    det.prod.CFOP = row.cfop;
    det.prod.NCM = row.ncm;
    det.imposto.ICMS.orig = TOrigemMercadoria::oeNacional;
    det.imposto.ICMS.CST = TCSTIcms::cst00;
    det.imposto.ICMS.modBC = TDeterminacaoBaseIcms::dbiMargemValorAgregado;
}

// Takes the model by non-const reference because generating changes it. Each call gets a new
// random source and a new writer, so a model can be written repeatedly after changes.
std::string write(TNFe& nfe, std::vector<std::string>* alertas = nullptr) {
    FixedRandom random;
    TNFeW writer(nfe, {}, random);
    writer.GerarXml();
    if (alertas) *alertas = writer.Gerador.ListaDeAlertas;
    return writer.Gerador.ArquivoFormatoXML;
}

using GeneratedDocument = BrasiliaTime;

TEST_F(GeneratedDocument, WholeTextOfOneItem) {
    TNotasFiscais notas;
    TNFe& nfe = notas.Add().NFe;
    nfe.ide.nNF = 20;
    // The values show the conversions: the empty EAN becomes "SEM GTIN", accents are dropped, '&'
    // is escaped, and 2.5 is printed as 2.5000.
    addRow(nfe, {"A1", "", "CAFÉ & AÇÚCAR", "UN", "5102", "09012100", 2.5, 3.3333333333, 8.33});
    // The key in Id consists of 00, 9912, fourteen zeros, 55, 000, 000000020, 1, 24681357 and the
    // check digit 4. The 9912 comes from the unset date, 1899-12-30. Weighting the 43 digits from
    // the right with 2 to 9 gives 392; 392 modulo 11 is 7, and 11 - 7 is 4. The totals stay 0.00
    // despite the item's 8.33, because the writer prints the model's totals and does not add up
    // items.
    const std::string expected =
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
        "Id=\"NFe00991200000000000000550000000000201246813574\">"
        "<ide><cUF>00</cUF><cNF>24681357</cNF><natOp/><mod>55</mod><serie>0</serie><nNF>20</"
        "nNF><dhEmi>1899-12-30T00:00:00-03:00</dhEmi>"
        "<tpNF>1</tpNF><idDest>1</idDest><cMunFG>0000000</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>4</cDV>"
        "<tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>0</indPres><procEmi>0</procEmi>"
        "<verProc>Gondar</verProc></ide><emit><CNPJ>00000000000000</CNPJ><xNome/><enderEmit><xLgr/><nro>SEM "
        "NUMERO</nro>"
        "<xBairro/><cMun>0</cMun><xMun/><UF/><CEP>00000000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
        "</enderEmit><IE/><CRT>3</CRT></emit><dest><CNPJ>00000000000000</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE "
        "HOMOLOGACAO - SEM VALOR FISCAL</xNome>"
        "<enderDest><xLgr/><nro/><xBairro/><cMun>0</cMun><xMun/><UF/><cPais>1058</cPais><xPais>BRASIL</xPais>"
        "</enderDest><indIEDest>1</indIEDest></dest><det nItem=\"1\"><prod><cProd>A1</cProd><cEAN>SEM GTIN</cEAN>"
        "<xProd>CAFE &amp; ACUCAR</xProd><NCM>09012100</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.5000</qCom>"
        "<vUnCom>3.3333333333</vUnCom><vProd>8.33</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib>"
        "<qTrib>2.5000</qTrib><vUnTrib>3.3333333333</vUnTrib><indTot>1</indTot></prod><imposto><ICMS>"
        "<ICMS00><orig>0</orig><CST>00</CST><modBC>0</modBC><vBC>0.00</vBC><pICMS>0.0000</pICMS><vICMS>0.00</vICMS>"
        "</ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS>"
        "</PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00</"
        "vCOFINS>"
        "</COFINSAliq></COFINS></imposto></det><total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</"
        "vICMSDeson>"
        "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
        "<vProd>0.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
        "<vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
        "<vNF>0.00</vNF></ICMSTot></total><transp><modFrete>0</modFrete></transp><pag></pag></infNFe>"
        "</NFe>";
    std::vector<std::string> alertas;
    EXPECT_EQ(write(nfe, &alertas), expected);
    EXPECT_FALSE(alertas.empty()) << "empty mandatory names and the like give alert lines, never a stop";
}

TEST_F(GeneratedDocument, ItemChecksGiveTheirAlertLines) {
    TNFe nfe;
    // Three faults in one item: the barcode should end in 7 by its check digit (the weighted sum
    // is 73), the CFOP contains a letter O, and the NCM has seven digits.
    addRow(nfe, {"A1", "7891000315508", "X", "UN", "51O2", "0901210", 1, 1, 1});
    std::vector<std::string> alertas;
    write(nfe, &alertas);
    // Looks for the whole line, so the tag path, ID, field label and message are all fixed by
    // these checks.
    const auto has = [&alertas](const std::string& line) {
        return std::find(alertas.begin(), alertas.end(), line) != alertas.end();
    };
    EXPECT_TRUE(has("TAG:<NFe><infNFe><det><prod> ID:I03/cEAN(GTIN) - Conteúdo inválido.")) << alertas.size();
    EXPECT_TRUE(has("TAG:<NFe><infNFe><det><prod> ID:I05/NCM(Código NCM) - Conteúdo inválido."));
    EXPECT_TRUE(has("TAG:<NFe><infNFe><det><prod> ID:I08/CFOP(CFOP) - Conteúdo inválido."));
    // The issuer's alert is in the same list as those of the item, so one finding does not keep
    // others from being reported.
    EXPECT_TRUE(has("TAG:<NFe><infNFe><emit> ID:C03/xNome(Razão social do emitente) - Nenhum valor informado."));
}

TEST_F(GeneratedDocument, ProtocolWrapsTheDocumentAndIsAppendedAsItIs) {
    TNFe nfe;
    addRow(nfe, {"A1", "SEM GTIN", "X", "UN", "5102", "09012100", 1, 1, 1});
    nfe.procNFe.nProt = "135180000000001";
    nfe.procNFe.tpAmb = TTipoAmbiente::taProducao;
    nfe.procNFe.verAplic = "SP_NFE_PL_008i2";
    nfe.procNFe.chNFe = "35180834128745000152550010000476781421693968";
    // Stored without an offset; the -03:00 in the expected text depends on the fixture's time
    // zone.
    nfe.procNFe.dhRecbto = encodeDateTime(2018, 8, 13, 17, 30, 5);
    nfe.procNFe.digVal = "abc=";
    nfe.procNFe.cStat = 100;
    nfe.procNFe.xMotivo = "Autorizado o uso da NF-e";
    const std::string xml = write(nfe);
    // The wrapper repeats the namespace, and the inner NFe still carries its own.
    EXPECT_TRUE(xml.starts_with("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns="));
    EXPECT_TRUE(xml.ends_with(
        "</NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL_008i2</verAplic>"
        "<chNFe>35180834128745000152550010000476781421693968</chNFe><dhRecbto>2018-08-13T17:30:05-03:00</dhRecbto>"
        "<nProt>135180000000001</nProt><digVal>abc=</digVal><cStat>100</cStat>"
        "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>"));
    // A cMsg other than zero adds both message elements, and the empty xMsg is written as a start
    // and end tag, unlike empty fields of the document such as <xNome/>.
    nfe.procNFe.cMsg = 7;
    EXPECT_NE(write(nfe).find("<cMsg>7</cMsg><xMsg></xMsg></infProt>"), std::string::npos);
}

TEST_F(GeneratedDocument, SignatureOnlyWhenComplete) {
    TNFe nfe;
    nfe.Signature.DigestValue = "d";
    nfe.Signature.SignatureValue = "s";
    // Two of the three parts are not enough: without the certificate no part of the group is
    // written.
    EXPECT_EQ(write(nfe).find("<Signature"), std::string::npos);
    nfe.Signature.X509Certificate = "c";
    const std::string xml = write(nfe);
    EXPECT_NE(xml.find("</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"),
              std::string::npos);
    // The Id was empty in the model at first; the writer filled it in, and the reference must
    // point to that same value.
    EXPECT_NE(xml.find("<Reference URI=\"#" + nfe.infNFe.Id + "\">"), std::string::npos);
    EXPECT_TRUE(xml.ends_with("<DigestValue>d</DigestValue></Reference></SignedInfo><SignatureValue>s</SignatureValue>"
                              "<KeyInfo><X509Data><X509Certificate>c</X509Certificate></X509Data></KeyInfo>"
                              "</Signature></NFe>"));
}

TEST_F(GeneratedDocument, QrCodeInCdataUnlessItIsTheShortForm) {
    TNFe nfe;
    nfe.ide.mod = 65;
    // The '&' would need escaping as ordinary text; inside CDATA it stays as it is.
    nfe.infNFeSupl.qrCode = "https://x/qrcode?chNFe=1&nVersao=100";
    nfe.infNFeSupl.urlChave = "https://x/consulta";
    std::string xml = write(nfe);
    EXPECT_NE(xml.find("</infNFe><infNFeSupl><qrCode><![CDATA[https://x/qrcode?chNFe=1&nVersao=100]]></qrCode>"
                       "<urlChave>https://x/consulta</urlChave></infNFeSupl></NFe>"),
              std::string::npos);
    EXPECT_EQ(xml.find("<dest>"), std::string::npos) << "an NFC-e without recipient has no dest";
    // The form with "?p=" and bars is written as plain text without CDATA.
    nfe.infNFeSupl.qrCode = "https://x/qrcode?p=1|2|3";
    xml = write(nfe);
    EXPECT_NE(xml.find("<qrCode>https://x/qrcode?p=1|2|3</qrCode>"), std::string::npos);
}

TEST_F(GeneratedDocument, OptionalGroupsFollowTheirConditions) {
    TNFe nfe;
    auto& det = nfe.det.New();
    det.prod.nItem = 1;
    det.prod.CFOP = "5102";
    det.imposto.ICMS.CST = TCSTIcms::cst00;
    // With this CST the group has only the code inside IPINT, without base, rate or amount.
    det.imposto.IPI.cEnq = "999";
    det.imposto.IPI.CST = TCstIpi::ipi53;
    det.prod.CEST = "0100100";
    det.prod.indEscala = TIndEscala::ieRelevante;
    // Only the amount is set; the expected text shows that the empty number and date of the
    // instalment are left out.
    nfe.cobr.dup.New().vDup = Currency::fromDouble(10);
    nfe.pag.New().vPag = Currency::fromDouble(10);
    // The quote would end the attribute early, so it has to come out as &quot;.
    nfe.infAdic.obsCont.New() = {"a\"b", "texto"};
    nfe.transp.vol.New().qVol = 2;
    const std::string xml = write(nfe);
    EXPECT_NE(xml.find("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"), std::string::npos);
    // Fixes the order too: CEST and indEscala stand between NCM and CFOP, and the empty NCM is
    // still written.
    EXPECT_NE(xml.find("<NCM/><CEST>0100100</CEST><indEscala>S</indEscala><CFOP>"), std::string::npos);
    EXPECT_NE(xml.find("<cobr><dup><vDup>10.00</vDup></dup></cobr>"), std::string::npos);
    EXPECT_NE(xml.find("<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>10.00</vPag></detPag></pag>"),
              std::string::npos);
    EXPECT_NE(xml.find("<infAdic><obsCont xCampo=\"a&quot;b\"><xTexto>texto</xTexto></obsCont></infAdic>"),
              std::string::npos);
    // Weights and texts that were not set leave no elements behind in the volume.
    EXPECT_NE(xml.find("<transp><modFrete>0</modFrete><vol><qVol>2</qVol></vol></transp>"), std::string::npos);
}

class SavedXml : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Nothing is created here, so that the first test can check that saving creates the
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("gondar_gravar_" + std::to_string(::getpid()));
    }
    // remove_all does not treat a missing folder as an error, so this also works when nothing was
    // saved.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SavedXml, DeclarationNoBomNoLineBreakFoldersCreated) {
    TNotasFiscais notas;
    notas.Add();
    // Neither "a" nor "b" exists yet, so two missing levels have to be created.
    const std::filesystem::path target = dir_ / "a" / "b" / "all.xml";
    ASSERT_TRUE(notas.GravarXML(target.string()));
    const std::string bytes = gondar::testing::fileBytes(target);
    EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns="));
    EXPECT_TRUE(bytes.ends_with("</NFe>"));
    // The item had no text before; saving generated it, and what is kept must equal the file byte
    // for byte.
    EXPECT_EQ(bytes, notas[0].XMLOriginal);
    EXPECT_EQ(notas[0].NomeArq, target.string());
    EXPECT_FALSE(notas[0].Alertas.empty());
    notas[0].XMLOriginal = "<x/>"; // a second save replaces the file and does not generate again
    ASSERT_TRUE(notas.GravarXML(target.string()));
    EXPECT_EQ(gondar::testing::fileBytes(target), "<x/>");
}

TEST_F(SavedXml, FailuresSayErroAoSalvar) {
    TNotasFiscais notas;
    notas.Add();
    std::filesystem::create_directories(dir_);
    // The temporary stream closes at the end of the statement, so the file exists with its content
    // before the saves begin.
    std::ofstream(dir_ / "arquivo") << "x";
    // Two targets end in a separator and name an existing folder; the third uses a plain file as a
    // folder.
    const std::string targets[] = {(dir_ / "").string(), (dir_ / "arquivo" / "all.xml").string(),
                                   (dir_ / "pasta").string() + "/"};
    std::filesystem::create_directories(dir_ / "pasta");
    for (const auto& target : targets) {
        try {
            notas.GravarXML(target);
            // Reached only if saving did not throw. It records the failure and lets the loop go on
            // to the next target.
            ADD_FAILURE() << "saved to " << target;
        } catch (const std::runtime_error& error) {
            // Only the first line is fixed; the detail after the line break may differ.
            EXPECT_TRUE(std::string(error.what()).starts_with("Erro ao salvar.\n")) << error.what();
        }
    }
}

TEST(GerarXML, KeepsTheAlertsAndRenamesALoadedFileWhenTheKeyChanges) {
    NotaFiscal nota;
    nota.NomeArq = "/pasta/antigo.xml";
    const std::string xml = nota.GerarXML();
    EXPECT_EQ(xml, nota.XMLOriginal);
    // substr(3) removes the "NFe" in front of the key. The folder stays and only the file name
    // changes; the expected key is read back from the model after generating.
    EXPECT_EQ(nota.NomeArq, "/pasta/" + nota.NFe.infNFe.Id.substr(3) + "-nfe.xml");
    // Here the alerts form a single string in which this line ends with a line break, whereas the
    // writer holds them as a list.
    EXPECT_NE(nota.Alertas.find("Nenhum valor informado.\n"), std::string::npos);
}

} // namespace
