// The model-to-JSON serialiser of gondar-cli, on documents filled here.
#include "cli/NfeJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gondar::nfe;
using gondar::cli::nfeToJson;
using gondar::cli::notaFiscalToJson;
using Json = nlohmann::ordered_json;

namespace {

// Returns names in insertion order, so comparing the result with a list checks order, missing
// members and extra ones together.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Fills just a few fields and leaves the rest as a new TNFe has them; several tests rely on those
// untouched values. Changing a value here changes what the tests below must expect.
TNFe sampleDocument() {
    TNFe nfe;
    nfe.infNFe.Id = "NFe35180834128745000152550010000476491552806942";
    nfe.ide.nNF = 47649;
    nfe.ide.dhEmi = encodeDateTime(2018, 8, 13, 17, 28, 10);
    nfe.ide.tpNF = TTipoNFe::tnEntrada;
    nfe.emit.xNome = "Ferragens São João Ltda";
    nfe.emit.enderEmit.xMun = "São Paulo";
    for (int i = 1; i <= 2; ++i) {
        TDetCollectionItem& det = nfe.det.New();
        det.prod.nItem = i;
        // The same number goes into a Currency and a double on purpose: the first is rounded to
        // four decimals, 1.2346, and the second keeps 1.23456.
        det.prod.qCom = Currency::fromDouble(1.23456);
        det.prod.vUnCom = 1.23456;
        det.prod.rastro.New().dVal = encodeDate(2025, 1, 31);
        det.imposto.ICMS.CST = TCSTIcms::cstPart10;
    }
    // Units are ten-thousandths, so 12345678 stands for 1234.5678.
    nfe.total.ICMSTot.vNF = Currency::fromUnits(12345678);
    // The payment group is a collection that also has a field of its own, the change. In the JSON
    // these become the members detPag and vTroco of one object.
    nfe.pag.New().tPag = TFormaPagamento::fpBoletoBancario;
    nfe.pag.vTroco = Currency::fromDouble(2.5);
    nfe.transp.vol.New().lacres.New().nLacre = "L-1";
    return nfe;
}

// Groups the sample leaves unfilled, such as avulsa and cana, are expected as well: being empty
// does not remove them from the output.
TEST(NfeJson, DocumentGroupsUnderTheirTagNamesInModelOrder) {
    NotaFiscal nota;
    nota.NFe = sampleDocument();
    nota.NomeArq = "/tmp/a.xml";
    const Json json = notaFiscalToJson(nota);
    const std::vector<std::string> expected = {
        "infNFe", "ide",       "emit",    "avulsa", "dest",        "retirada",   "entrega", "det",
        "total",  "transp",    "cobr",    "pag",    "infIntermed", "infAdic",    "exporta", "compra",
        "cana",   "Signature", "procNFe", "autXML", "infNFeSupl",  "infRespTec", "NomeArq"};
    EXPECT_EQ(keysOf(json), expected);
    EXPECT_EQ(json["NomeArq"], "/tmp/a.xml");
    EXPECT_EQ(keysOf(json["emit"]).at(3), "enderEmit");
    // The reform's totals are absent because the document has none; unlike the older groups, they
    // are not printed empty.
    EXPECT_EQ(keysOf(json["total"]), (std::vector<std::string>{"ICMSTot", "ISSQNtot", "retTrib"}));
}

// Enumerations are printed as the layout's codes in text form, dates as text without a zone, and
// collections as arrays.
TEST(NfeJson, ValuesByType) {
    const Json json = nfeToJson(sampleDocument());
    EXPECT_EQ(json["ide"]["nNF"], 47649);
    EXPECT_EQ(json["ide"]["dhEmi"], "2018-08-13T17:28:10");
    // A date that was not filled is null, whereas an unfilled indEscala below is an empty string.
    EXPECT_TRUE(json["ide"]["dhSaiEnt"].is_null());
    EXPECT_EQ(json["ide"]["tpNF"], "0");
    // The sample does not set this field, nor CRT or versao below, so these lines pin the initial
    // values of the model.
    EXPECT_EQ(json["ide"]["tpAmb"], "2");
    EXPECT_EQ(json["emit"]["CRT"], "3");
    EXPECT_EQ(json["emit"]["enderEmit"]["xMun"], "São Paulo");
    EXPECT_EQ(json["infNFe"]["versao"], 4.0);
    ASSERT_EQ(json["det"].size(), 2u);
    EXPECT_EQ(json["det"][1]["prod"]["nItem"], 2);
    EXPECT_EQ(json["det"][0]["prod"]["indEscala"], "");
    // A date without a time is printed with midnight, in the same form as a full date and time.
    EXPECT_EQ(json["det"][0]["prod"]["rastro"][0]["dVal"], "2025-01-31T00:00:00");
    EXPECT_EQ(json["det"][0]["imposto"]["ICMS"]["CST"], "10part");
    EXPECT_EQ(json["pag"]["detPag"][0]["tPag"], "15");
    EXPECT_EQ(json["pag"]["vTroco"], 2.5);
    EXPECT_EQ(json["transp"]["vol"][0]["lacres"][0]["nLacre"], "L-1");
    EXPECT_TRUE(json["autXML"].is_array() && json["autXML"].empty());
    EXPECT_TRUE(json["ide"]["NFref"].is_array() && json["ide"]["NFref"].empty());
}

// Searches the printed text because comparing parsed numbers would not show the digits written.
// The comma in each pattern marks the end of the number, so extra digits such as 1.23460001 would
// not match; it also requires another member to follow.
TEST(NfeJson, CurrencyPrintsItsFourDecimalsAndDoublesKeepTheirDigits) {
    const std::string text = nfeToJson(sampleDocument()).dump();
    EXPECT_NE(text.find("\"qCom\":1.2346,"), std::string::npos);
    EXPECT_NE(text.find("\"vUnCom\":1.23456,"), std::string::npos);
    EXPECT_NE(text.find("\"vNF\":1234.5678,"), std::string::npos);
}

TEST(NfeJson, CurrencyTextIsExactAcrossMagnitudes) {
    struct Case {
        std::int64_t units;
        const char* text;
    };
    // The cases cover a carry-free large value, the smallest negative step and sixteen significant
    // digits. Whole amounts keep a decimal part, 10000 units giving "1.0", so they remain
    // floating-point numbers in the JSON.
    const Case cases[] = {{12346, "1.2346"}, {123459999, "12345.9999"},
                          {-1, "-0.0001"},   {1000000000000001, "100000000000.0001"},
                          {10000, "1.0"},    {0, "0.0"}};
    for (const Case& c : cases) {
        TNFe nfe;
        nfe.total.ICMSTot.vProd = Currency::fromUnits(c.units);
        EXPECT_EQ(nfeToJson(nfe)["total"]["ICMSTot"]["vProd"].dump(), c.text);
    }
}

// Pins the full member lists, by name for the shorter groups and by count for the long ones, so a
// field added to or dropped from the serialiser has to be reflected here. The sample has no reform
// data, so none of the reform's members are counted.
TEST(NfeJson, GroupsListEveryFieldOfTheModel) {
    const Json json = nfeToJson(sampleDocument());
    EXPECT_EQ(keysOf(json["ide"]),
              (std::vector<std::string>{"cUF",         "cNF",      "natOp",   "indPag", "mod",    "serie",    "nNF",
                                        "dhEmi",       "dhSaiEnt", "hSaiEnt", "tpNF",   "idDest", "cMunFG",   "NFref",
                                        "tpImp",       "tpEmis",   "cDV",     "tpAmb",  "finNFe", "indFinal", "indPres",
                                        "indIntermed", "procEmi",  "verProc", "dhCont", "xJust"}));
    EXPECT_EQ(keysOf(json["det"][0]),
              (std::vector<std::string>{"prod", "imposto", "pDevol", "vIPIDevol", "infAdProd"}));
    EXPECT_EQ(keysOf(json["det"][0]["prod"]).size(), 38u);
    EXPECT_EQ(keysOf(json["det"][0]["imposto"]["ICMS"]).size(), 47u);
    EXPECT_EQ(keysOf(json["total"]["ICMSTot"]).size(), 23u);
    EXPECT_EQ(keysOf(json["procNFe"]),
              (std::vector<std::string>{"tpAmb", "verAplic", "chNFe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo",
                                        "cMsg", "xMsg", "versao"}));
}

} // namespace
