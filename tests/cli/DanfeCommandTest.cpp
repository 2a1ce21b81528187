/*
 * Runs the PDF command inside the test process, with string streams in place of standard output
 * and standard error. Each test writes invoice XML into its own temporary folder, passes the
 * output folder with -o and the files after it, then checks the status, the printed paths and the
 * PDFs on disk. The status is 0 when the documents were written, 1 when a file failed and 2 when
 * the arguments are incomplete.
 */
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
    // The PDF is named after the key, so the second document needs its own; with the default key
    // both would go to the same path.
    second.key = "35230712345678000199550010000001241000001249";
    const auto file = folder.path() / "duas.xml";
    std::ofstream(file) << nfeProcFile({first, second});
    std::ostringstream out, err;
    // Neither of these two folders exists yet, so the command has to create the whole path.
    const auto target = folder.path() / "pdf" / "novo";
    ASSERT_EQ(cli::runDanfe({"-o", target.string(), file.string()}, out, err), 0) << err.str();
    for (const auto& key : {first.key, second.key}) {
        const auto pdf = target / (key + "-nfe.pdf");
        EXPECT_TRUE(fs::exists(pdf)) << pdf;
        EXPECT_NE(out.str().find(pdf.string()), std::string::npos);
        std::ifstream in(pdf, std::ios::binary);
        // Starts as five zero bytes, so a file that is missing or too short fails the comparison
        // with the PDF signature.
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
    // The missing file comes first: the PDF of the second one shows that the run went on after the
    // failure.
    const int status = cli::runDanfe({"-o", folder.path().string(), (folder.path() / "nada.xml").string(), good.string()},
                                     out, err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("Cannot open file"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder.path() / (NfeDocument{}.key + "-nfe.pdf")));
    EXPECT_EQ(cli::runDanfe({"-o"}, out, err), 2);
}

// Documents render in parallel, yet the paths come out in the order of the files and of their documents.
TEST(DanfeCommand, ManyFilesKeepTheirOrderWhenRenderedInParallel) {
    TempFolder folder;
    std::vector<std::string> arguments{"-o", folder.path().string()};
    std::string expected;
    for (int i = 0; i < 6; ++i) {
        NfeDocument first, second;
        first.nNF = 200 + 2 * i;
        second.nNF = 201 + 2 * i;
        // Adding 100000000 keeps the middle part at nine digits, so 25 + 9 + 10 gives a key of 44
        // digits. The numbers run from 200 and 201 in the first file to 210 and 211 in the sixth,
        // so no two PDFs share a name.
        first.key = "3523071234567800019955001" + std::to_string(100000000 + first.nNF) + "1000001249";
        second.key = "3523071234567800019955001" + std::to_string(100000000 + second.nNF) + "1000001249";
        const auto file = folder.path() / ("nota" + std::to_string(i) + ".xml");
        std::ofstream(file) << nfeProcFile({first, second});
        arguments.push_back(file.string());
        for (const auto& key : {first.key, second.key})
            expected += (folder.path() / (key + "-nfe.pdf")).string() + "\n";
    }
    std::ostringstream out, err;
    ASSERT_EQ(cli::runDanfe(arguments, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), expected);
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().extension() == ".pdf") {
            // A size floor catches a PDF that was created but left empty or cut short.
            EXPECT_GT(fs::file_size(entry.path()), 1000u) << entry.path();
        }
}

TEST(DanfeCommand, AMissingLogoIsReportedOnceAndThePdfsStillWritten) {
    TempFolder folder;
    const auto file = folder.path() / "boa.xml";
    std::ofstream(file) << nfeProcFile({NfeDocument{}});
    std::ostringstream out, err;
    const auto logo = (folder.path() / "logo.png").string();
    // The same file is given twice, so two documents want the logo, yet the error text must hold
    // the message just once and the status stays 0.
    ASSERT_EQ(cli::runDanfe({"--logo", logo, "-o", folder.path().string(), file.string(), file.string()}, out, err), 0);
    EXPECT_EQ(err.str(), "Logotipo não encontrado: " + logo + "\n");
    EXPECT_TRUE(fs::exists(folder.path() / (NfeDocument{}.key + "-nfe.pdf")));
}
