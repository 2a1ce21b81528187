// The consumption-tax reform's groups (IBS, CBS, IS) as the reader fills them, value by value against what an XML
// parser reads from the same file: the genuine reform invoice, small files of each group, and every other genuine
// sample, which must carry none of them.
#include "ReaderTestSupport.h"
#include "nfe/model/NFe.h"
#include "support/CaseNames.h"
#include "support/XmlReference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace gondar::nfe;
using namespace gondar::testing;

namespace {

// One value: its path under infNFe (items as det[nItem]), its text, and whether it is a number.
struct Value {
    std::string path;
    std::string text;
    // On the model's side the text of a number is its whole units, such as 25000 for 2.5; on the
    // parser's side it is the text of the file. Only the model sets this flag, so
    // expectSameReading goes by the model's value.
    bool number = false;
};
using Document = std::vector<Value>;

// What xml_reference.py --reform prints, one document per "doc" line.
std::vector<Document> reformParserReading(const std::filesystem::path& file) {
    const std::string command = "python3 '" + xmlReferenceScript().string() + "' --reform '" + file.string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // An empty list cannot pass for agreement: expectSameReading compares the document counts and
    // fails as soon as the reader has loaded one.
    if (pipe == nullptr) return {};
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    std::vector<Document> documents;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("doc ")) {
            documents.emplace_back();
            continue;
        }
        const auto equals = line.find('=');
        // Stderr shares the pipe, so a Python error arrives as lines like any other. One without
        // "=", or one ahead of the first "doc" line, is recorded as a failure and skipped, which
        // also keeps back() off an empty list.
        if (documents.empty() || equals == std::string::npos) {
            ADD_FAILURE() << "unexpected line from the reference script: " << line;
            continue;
        }
        documents.back().push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return documents;
}

// The same values out of the model, walking the groups' own field lists.
class ModelValues {
public:
    // This is a visitor: a group's static campos hands it the fields with tag, value and format.
    // out_ is a reference, so nested visitors append to the same Document, which has to outlive
    // them, and the values stay in the order of the calls.
    ModelValues(Document& out, std::string path) : out_(out), path_(std::move(path)) {}

    void operator()(std::string_view tag, const Currency& value, Formato) { number(tag, value); }
    // An unset amount adds nothing, while one set to zero is written as "0" with its path, so the
    // comparison tells absent from zero.
    void operator()(std::string_view tag, const std::optional<Currency>& value, Formato) {
        if (value) number(tag, *value);
    }
    void operator()(std::string_view tag, const std::string& value, Texto texto) {
        // Required text counts even when empty, because its tag belongs in the file; for optional
        // text, being empty is the only mark of absence.
        if (texto.obrigatorio || !value.empty()) out_.push_back({at(tag), value});
    }
    void operator()(std::string_view tag, const std::vector<std::string>& values, Texto) {
        for (const auto& value : values)
            out_.push_back({at(tag), value});
    }
    // Recursion carries the path down: with path_ "total" and tag "IBSCBSTot", the inner visitor
    // reports its fields under "total/IBSCBSTot/". For a deeper level campos calls grupo on that
    // visitor in turn.
    template <typename G> void grupo(std::string_view tag, const G& group) {
        ModelValues inner(out_, at(tag));
        G::campos(group, inner);
    }
    template <typename G> void grupo(std::string_view tag, const std::optional<G>& group) {
        // Dereferencing picks the plain overload above; an absent group adds no value, not even
        // its own path.
        if (group) grupo(tag, *group);
    }
    void text(std::string_view tag, const std::string& value) {
        if (!value.empty()) out_.push_back({at(tag), value});
    }

private:
    std::string at(std::string_view tag) const { return path_ + "/" + std::string(tag); }
    void number(std::string_view tag, Currency value) {
        out_.push_back({at(tag), std::to_string(value.units()), true});
    }
    Document& out_;
    std::string path_;
};

// The order of the calls is part of the result: expectSameReading compares position by position,
// so they must follow the order in which the script prints the values. A new reform field needs
// the same place here and in the script.
Document modelReading(const TNFe& nfe) {
    Document values;
    ModelValues ide(values, "ide");
    // Zero stands for no date. The ISO form also has a time of day, and its first ten characters,
    // YYYY-MM-DD, are the date alone.
    if (nfe.ide.dPrevEntrega != 0) ide.text("dPrevEntrega", formatIsoDateTime(nfe.ide.dPrevEntrega).substr(0, 10));
    if (nfe.ide.cMunFGIBS != 0) ide.text("cMunFGIBS", std::to_string(nfe.ide.cMunFGIBS));
    ide.text("tpNFDebito", nfe.ide.tpNFDebito);
    ide.text("tpNFCredito", nfe.ide.tpNFCredito);
    ide.grupo("gCompraGov", nfe.ide.gCompraGov);
    ide.grupo("gPagAntecipado", nfe.ide.gPagAntecipado);
    for (const auto& det : nfe.det) {
        const std::string item = "det[" + std::to_string(det.prod.nItem) + "]";
        ModelValues prod(values, item + "/prod");
        prod.text("tpCredPresIBSZFM", det.prod.tpCredPresIBSZFM);
        prod.text("indBemMovelUsado", det.prod.indBemMovelUsado);
        ModelValues imposto(values, item + "/imposto");
        imposto.grupo("IS", det.imposto.IS);
        imposto.grupo("IBSCBS", det.imposto.IBSCBS);
        ModelValues itemValues(values, item);
        itemValues("vItem", det.vItem, kValor);
        itemValues.grupo("DFeReferenciado", det.DFeReferenciado);
    }
    ModelValues total(values, "total");
    total.grupo("ISTot", nfe.total.ISTot);
    total.grupo("IBSCBSTot", nfe.total.IBSCBSTot);
    total("vNFTot", nfe.total.vNFTot, kValor);
    return values;
}

void expectSameReading(const std::filesystem::path& file) {
    const std::vector<Document> expected = reformParserReading(file);
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile(file.string()));
    // This check is fatal, since expected[d] below would be out of range if the reader found more
    // documents than the parser.
    ASSERT_EQ(static_cast<std::size_t>(notas.Count()), expected.size());
    for (int d = 0; d < notas.Count(); ++d) {
        const Document actual = modelReading(notas[d].NFe);
        const Document& parser = expected[static_cast<std::size_t>(d)];
        // Only the shared length is walked, and the size check after the loop catches values that
        // one side has in excess. A missing value shifts all that follow, so the path check is
        // fatal and reports the first divergence alone.
        for (std::size_t i = 0; i < std::min(actual.size(), parser.size()); ++i) {
            SCOPED_TRACE(parser[i].path);
            ASSERT_EQ(actual[i].path, parser[i].path);
            // Both sides are compared in units, so the number of decimals written does not matter:
            // "2.5" and "2.5000" both stand for 25000.
            if (actual[i].number)
                EXPECT_EQ(actual[i].text, std::to_string(unitsOf(parser[i].text))) << parser[i].text;
            else
                EXPECT_EQ(actual[i].text, parser[i].text);
        }
        EXPECT_EQ(actual.size(), parser.size());
    }
}

std::filesystem::path reformFixture(const std::string& name) {
    return readerFixture("reform/" + name);
}

const char* const kGroupFixtures[] = {
    "mono_phase.xml",          "deferral.xml",
    "reduction.xml",           "presumed_credit.xml",
    "government_purchase.xml", "selective_tax_per_unit.xml",
    "credit_note.xml",         "debit_note.xml",
};

class ReformGroupFile : public ::testing::TestWithParam<const char*> {};

TEST_P(ReformGroupFile, ReadsWhatAnXmlParserReads) {
    if (!pythonWithXmlParser()) GTEST_SKIP() << "python3 with xml.etree is needed for the reference reading";
    expectSameReading(reformFixture(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Groups, ReformGroupFile, ::testing::ValuesIn(kGroupFixtures),
                         namedBy([](const char* name) { return std::string(name); }));

// Every genuine sample: the reform invoice with its values, the others with none.
class ReformGenuineSample : public ::testing::TestWithParam<SampleRow> {};

TEST_P(ReformGenuineSample, ReadsWhatAnXmlParserReads) {
    GONDAR_REQUIRE_SAMPLES();
    if (!pythonWithXmlParser()) GTEST_SKIP() << "python3 with xml.etree is needed for the reference reading";
    expectSameReading(sampleNfeDir() / GetParam().file);
}

std::vector<SampleRow> reformRowsOrNone() {
    // This runs while the tests are being registered, before a test could skip, so a missing
    // sample directory has to give an empty list here. The GTEST_ALLOW line below then keeps
    // GoogleTest from reporting the suite as uninstantiated.
    return std::filesystem::is_directory(sampleNfeDir()) ? sampleRows() : std::vector<SampleRow>{};
}

INSTANTIATE_TEST_SUITE_P(Genuine, ReformGenuineSample, ::testing::ValuesIn(reformRowsOrNone()),
                         namedBy([](const SampleRow& row) { return row.file; }));
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReformGenuineSample);

// 67 values: 3 of gCompraGov, 8 of IS, 33 of IBSCBS, 1 of ISTot, 21 of IBSCBSTot and vNFTot.
TEST(ReformGenuineInvoice, CarriesAllSixtySevenValues) {
    GONDAR_REQUIRE_SAMPLES();
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile((sampleNfeDir() / "nfelib_nfeproc_pa_ibscbs_nfref.xml").string()));
    EXPECT_EQ(modelReading(notas[0].NFe).size(), 67u);
}

// A tag that recurs in sibling groups is read from its own group: the three deferrals differ.
TEST(ReformGroups, EachPartKeepsItsOwnDeferralAndReduction) {
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile(reformFixture("deferral.xml").string()));
    const auto& g = notas[0].NFe.det[0].imposto.IBSCBS.value().gIBSCBS.value();
    // The distinct rates of 10, 20 and 30 percent expose a search that stops at the first gDif for
    // all three parts.
    EXPECT_EQ(g.gIBSUF.gDif.value().pDif, Currency::fromUnits(100000));
    EXPECT_EQ(g.gIBSMun.gDif.value().pDif, Currency::fromUnits(200000));
    EXPECT_EQ(g.gCBS.gDif.value().pDif, Currency::fromUnits(300000));
    EXPECT_EQ(g.gCBS.gDif.value().vDif, Currency::fromUnits(300));
    EXPECT_FALSE(g.gIBSUF.gRed.has_value());

    TNotasFiscais reduzida;
    ASSERT_TRUE(reduzida.LoadFromFile(reformFixture("reduction.xml").string()));
    const auto& r = reduzida[0].NFe.det[0].imposto.IBSCBS.value();
    EXPECT_EQ(r.indDoacao, "1");
    EXPECT_EQ(r.gIBSCBS.value().gIBSUF.gRed.value().pAliqEfet, Currency::fromUnits(400));
    EXPECT_EQ(r.gIBSCBS.value().gCBS.gRed.value().pRedAliq, Currency::fromUnits(405000));
    EXPECT_FALSE(r.gIBSCBS.value().gIBSMun.gDevTrib.has_value());
}

// Absent, zero and present differ where the layout lets them: an optional amount written as 0 is there.
TEST(ReformGroups, AnOptionalAmountWrittenAsZeroIsPresent) {
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile(reformFixture("selective_tax_per_unit.xml").string()));
    const TIS& is = notas[0].NFe.det[0].imposto.IS.value();
    ASSERT_TRUE(is.pIS.has_value());
    EXPECT_EQ(*is.pIS, Currency());
    EXPECT_EQ(is.pISEspec, Currency::fromUnits(6850));
    EXPECT_EQ(is.uTrib, "LT");
    // The lambda returns a copy, made before its local n is destroyed, and the const reference
    // keeps that copy alive to the end of the test.
    const auto& credito = [] {
        TNotasFiscais n;
        n.LoadFromFile(reformFixture("presumed_credit.xml").string());
        return n[0].NFe.det[0].imposto.IBSCBS.value().gCredPresOper.value();
    }();
    // The two parts mirror each other: IBS has the plain credit and no suspended one, CBS the
    // reverse. A reader that mixed up the parts or the two tags would fail here.
    EXPECT_TRUE(credito.gIBSCredPres.value().vCredPres.has_value());
    EXPECT_FALSE(credito.gIBSCredPres.value().vCredPresCondSus.has_value());
    EXPECT_FALSE(credito.gCBSCredPres.value().vCredPres.has_value());
    EXPECT_EQ(credito.gCBSCredPres.value().vCredPresCondSus, Currency::fromUnits(3400));
}

TEST(ReformGroups, NewPurposesOfTheInvoice) {
    TNotasFiscais credito, debito;
    ASSERT_TRUE(credito.LoadFromFile(reformFixture("credit_note.xml").string()));
    ASSERT_TRUE(debito.LoadFromFile(reformFixture("debit_note.xml").string()));
    EXPECT_EQ(credito[0].NFe.ide.finNFe, TFinalidadeNFe::fnNotaCredito);
    EXPECT_EQ(debito[0].NFe.ide.finNFe, TFinalidadeNFe::fnNotaDebito);
    EXPECT_EQ(enumToCode(debito[0].NFe.ide.finNFe), "6");
}

} // namespace

namespace {

// The reform invoice's signature carries a namespace prefix (ns1:Signature); it is read all the same, so the
// document written back keeps it.
TEST(ReformGenuineInvoice, ReadsItsPrefixedSignature) {
    GONDAR_REQUIRE_SAMPLES();
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile((sampleNfeDir() / "nfelib_nfeproc_pa_ibscbs_nfref.xml").string()));
    const TSignature& assinatura = notas[0].NFe.Signature;
    EXPECT_EQ(assinatura.URI, "#NFe15231207933914000154550010006643501427015088");
    EXPECT_EQ(assinatura.DigestValue, "7LucBm7aw0ntPgHh5Q79LeW6560=");
    // Only the start of these long Base64 values is compared, which still fails on leading
    // whitespace or on a value taken from another element.
    EXPECT_TRUE(assinatura.SignatureValue.starts_with("LLMRNXPcB1G4U30tRnaU9kjaYB54x36JgDEg7X3tuSI/"));
    EXPECT_TRUE(
        assinatura.X509Certificate.starts_with("MIIIFjCCBf6gAwIBAgIQQFiIs0ksvnM7hhTe7tUOsTANBgkqhkiG9w0BAQsFADB0"));
}

} // namespace
