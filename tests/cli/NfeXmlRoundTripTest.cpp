// The writer against genuine documents: every layout 4.00 sample that validates against the official schemas is
// read, written and read again; the written XML validates too and reads back as the same document. The documents
// with the consumption-tax reform's groups do the same against the reform's schemas. Also the nfe-xml command that
// does the same from the command line.
#include "cli/Commands.h"
#include "cli/NfeJson.h"
#include "nfe/model/NotasFiscais.h"
#include "nfe/writer/Gerador.h"
#include "support/CaseNames.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace cli = gondar::cli;
namespace nfe = gondar::nfe;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// The samples that validate as they are (their own validation is checked below, not assumed).
const char* const kValidatingSamples[] = {
    "bfr_nfeproc_3vol_reconstructed.xml",
    "danfesharp_nfeproc_es_issqn_entrega.xml",
    "danfesharp_nfeproc_sp_comb_infcpl748.xml",
    "nfelib_nfeproc_pr_homolog_2017.xml",
    "nfelib_nfeproc_sp_16items.xml",
    "nfelib_nfeproc_sp_1item.xml",
    "nfelib_nfeproc_sp_6items_resptec.xml",
    "sped-da_nfeproc_41items_12dup.xml",
    "sped-nfe_nfce_nfe_homolog_tpemis9.xml",
    "sped-nfe_nfeproc_rs_homolog.xml",
    "zeus_nfe_sp_57items.xml",
};

bool xmllintPresent() {
    return std::system("xmllint --version >/dev/null 2>&1") == 0;
}

// The documents with the reform's groups, which validate against the reform's schemas.
std::vector<fs::path> reformSamples() {
    std::vector<fs::path> samples = {gondar::testing::sampleNfeDir() / "nfelib_nfeproc_pa_ibscbs_nfref.xml"};
    for (const char* name :
         {"mono_phase.xml", "deferral.xml", "reduction.xml", "presumed_credit.xml", "government_purchase.xml",
          "selective_tax_per_unit.xml", "credit_note.xml", "debit_note.xml"})
        samples.push_back(gondar::testing::fixturesDir() / "reader" / "reform" / name);
    return samples;
}

fs::path schemaFor(const std::string& xml, const char* folder = "schemas") {
    const fs::path schemas = gondar::testing::testdataDir() / folder;
    return xml.find("<nfeProc") != std::string::npos ? schemas / "procNFe_v4.00.xsd" : schemas / "nfe_v4.00.xsd";
}

// The first lines of xmllint's report; empty when the file validates.
std::string schemaErrors(const fs::path& file, const fs::path& schema) {
    // In the temporary folder: never beside a sample or fixture.
    const fs::path report =
        fs::temp_directory_path() / (file.filename().string() + "." + std::to_string(::getpid()) + ".report");
    const std::string command =
        "xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' >'" + report.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return status == 0 ? std::string() : text.str().substr(0, 600);
}

// Texts as the writer leaves them (accents gone, spaces collapsed, line breaks as ";").
void asWritten(Json& json) {
    if (json.is_string()) {
        json = nfe::TextoComoEscrito(json.get<std::string>());
        return;
    }
    if (!json.is_structured()) return;
    for (auto& child : json)
        asWritten(child);
}

class WrittenSample : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        GONDAR_REQUIRE_SAMPLES();
        if (!xmllintPresent()) GTEST_SKIP() << "xmllint not installed (libxml2-utils): schema checks skipped";
        dir_ = fs::temp_directory_path() / ("gondar_roundtrip_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Reads `sample`, writes it, validates what was written against the schemas of `folder` and reads it back.
void expectWrittenBackAsRead(const fs::path& sample, const char* folder, const fs::path& dir) {
    std::ifstream in(sample, std::ios::binary);
    std::stringstream original;
    original << in.rdbuf();
    ASSERT_EQ(schemaErrors(sample, schemaFor(original.str(), folder)), "") << "the sample itself must validate";

    nfe::TNotasFiscais read;
    ASSERT_TRUE(read.LoadFromFile(sample.string()));
    ASSERT_EQ(read.Count(), 1);
    nfe::NotaFiscal written = read[0];
    const std::string xml = written.GerarXML();
    // Generation composes the key anew (the numeric code kept) and fills an empty GTIN with "SEM GTIN"; those
    // changes are the document written, nothing else may differ from what was read.
    EXPECT_EQ(written.NFe.ide.cNF, read[0].NFe.ide.cNF < 0 ? 0 : read[0].NFe.ide.cNF);
    Json expected = cli::nfeToJson(read[0].NFe);
    const Json generated = cli::nfeToJson(written.NFe);
    expected["infNFe"] = generated["infNFe"];
    expected["ide"]["cDV"] = generated["ide"]["cDV"];
    expected["ide"]["cNF"] = generated["ide"]["cNF"];
    for (std::size_t i = 0; i < expected["det"].size(); ++i)
        for (const char* gtin : {"cEAN", "cEANTrib"})
            if (expected["det"][i]["prod"][gtin] == "") expected["det"][i]["prod"][gtin] = "SEM GTIN";
    ASSERT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><"));
    EXPECT_EQ(xml.find('\n'), std::string::npos);
    written.GravarXML("written.xml", dir.string());
    EXPECT_EQ(schemaErrors(dir / "written.xml", schemaFor(xml, folder)), "");

    nfe::TNotasFiscais reread;
    ASSERT_TRUE(reread.LoadFromString(xml));
    Json actual = cli::nfeToJson(reread[0].NFe);
    // In homologation the recipient's name is always the fixed notice.
    if (read[0].NFe.ide.tpAmb == nfe::TTipoAmbiente::taHomologacao && !read[0].NFe.dest.CNPJCPF.empty())
        expected["dest"]["xNome"] = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
    asWritten(expected);
    asWritten(actual);
    for (const auto& [group, value] : expected.items())
        EXPECT_EQ(actual[group], value) << "group " << group;
}

TEST_P(WrittenSample, ValidatesAndReadsBackAsTheSameDocument) {
    expectWrittenBackAsRead(gondar::testing::sampleNfeDir() / GetParam(), "schemas", dir_);
}

INSTANTIATE_TEST_SUITE_P(Genuine, WrittenSample, ::testing::ValuesIn(kValidatingSamples),
                         gondar::testing::namedBy([](const char* name) { return std::string(name); }));

class WrittenReformSample : public WrittenSample {};

TEST_F(WrittenReformSample, EachValidatesAgainstTheReformSchemasAndReadsBackAsTheSameDocument) {
    for (const fs::path& sample : reformSamples()) {
        SCOPED_TRACE(sample.filename().string());
        expectWrittenBackAsRead(sample, "schemas-rtc", dir_);
    }
}

// The groups are really written: the genuine reform invoice keeps its groups (a writer that dropped them would
// read back as a document without them, which the comparison above would not see if the reader dropped them too).
TEST_F(WrittenReformSample, TheGenuineInvoiceKeepsItsReformGroups) {
    nfe::TNotasFiscais read;
    ASSERT_TRUE(read.LoadFromFile(reformSamples().front().string()));
    const std::string xml = read[0].GerarXML();
    for (const char* tag : {"<IS>", "<IBSCBS>", "<gIBSCBS>", "<gTribRegular>", "<ISTot>", "<IBSCBSTot>", "<gMono>",
                            "<vNFTot>", "<gCompraGov>", "<Signature "})
        EXPECT_NE(xml.find(tag), std::string::npos) << tag;
}

TEST(NfeXmlCommand, WritesOneFilePerDocumentNamedAfterItsKey) {
    GONDAR_REQUIRE_SAMPLES();
    const fs::path dir = fs::temp_directory_path() / ("gondar_nfexml_" + std::to_string(::getpid())) / "novo";
    const fs::path sample = gondar::testing::sampleNfeDir() / "nfelib_nfeproc_sp_1item.xml";
    std::ostringstream out, err;
    ASSERT_EQ(cli::runNfeXml({"-o", dir.string(), sample.string(), "/nao/existe.xml"}, out, err), 1);
    const fs::path written = dir / "35180834128745000152550010000476781421693968-nfe.xml";
    EXPECT_EQ(out.str(), written.string() + "\n");
    EXPECT_NE(err.str().find("/nao/existe.xml: "), std::string::npos);
    nfe::TNotasFiscais back;
    ASSERT_TRUE(back.LoadFromFile(written.string()));
    EXPECT_EQ(back[0].NFe.infNFe.Id, "NFe35180834128745000152550010000476781421693968");
    std::ostringstream usage;
    EXPECT_EQ(cli::runNfeXml({"x.xml"}, out, usage), 2);
    EXPECT_EQ(usage.str(), "usage: gondar-cli nfe-xml -o DIR FILE...\n");
    fs::remove_all(dir.parent_path());
}

} // namespace
