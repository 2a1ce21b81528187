#include "NfeXmlBuilder.h"
#include "TempWorkspace.h"
#include "TestData.h"
#include "cli/Commands.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace gondar;
using namespace gondar::testing;
namespace fs = std::filesystem;

TEST(DanfeCommand, WritesOnePdfPerDocumentNamedAfterItsKey) {
    TempFolder folder;
    NfeDocument first, second;
    second.nNF = 124;
    second.key = "35230712345678000199550010000001241000001249";
    const auto file = folder.path() / "duas.xml";
    std::ofstream(file) << nfeProcFile({first, second});
    std::ostringstream out, err;
    const auto target = folder.path() / "pdf" / "novo";
    ASSERT_EQ(cli::runDanfe({"-o", target.string(), file.string()}, out, err), 0) << err.str();
    for (const auto& key : {first.key, second.key}) {
        const auto pdf = target / (key + "-nfe.pdf");
        EXPECT_TRUE(fs::exists(pdf)) << pdf;
        EXPECT_NE(out.str().find(pdf.string()), std::string::npos);
        std::ifstream in(pdf, std::ios::binary);
        std::string head(5, '\0');
        in.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-");
    }
}

TEST(DanfeCommand, AFailingFileIsReportedAndTheOthersStillWritten) {
    TempFolder folder;
    const auto good = folder.path() / "boa.xml";
    std::ofstream(good) << nfeProcFile({NfeDocument{}});
    std::ostringstream out, err;
    const int status = cli::runDanfe({"-o", folder.path().string(), (folder.path() / "nada.xml").string(), good.string()},
                                     out, err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("Cannot open file"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder.path() / (NfeDocument{}.key + "-nfe.pdf")));
    EXPECT_EQ(cli::runDanfe({"-o"}, out, err), 2);
}
