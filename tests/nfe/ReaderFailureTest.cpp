// The failure table of loading: each broken input with the error it must give, and what stays loaded.
#include "ReaderTestSupport.h"
#include "nfe/model/NFe.h"
#include "nfe/reader/ReaderErrors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace gondar::nfe;
using namespace gondar::testing;

namespace {

// One bare NFe whose infNFe start tag and body are given.
std::string nfe(std::string_view infNFeAttributes, std::string_view body) {
    // The attributes are inserted as given, so a caller can leave one out or break it. There is no
    // nfeProc wrapper; a test that needs a protocol adds one around the result.
    return "<NFe><infNFe " + std::string(infNFeAttributes) + ">" + std::string(body) + "</infNFe></NFe>";
}

// A complete Id and version, so that a failure comes from the body under test and not from the
// start tag.
constexpr std::string_view kAttributes = R"(Id="NFe35240112345678000195550010000000011000000011" versao="4.00")";

// The name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, and it must be unique within the suite.
struct BrokenInput {
    std::string name;
    std::string text;
    std::string message;
};

void PrintTo(const BrokenInput& c, std::ostream* out) {
    *out << c.name << " -> " << ::testing::PrintToString(c.message);
}

class ReaderFailure : public ::testing::TestWithParam<BrokenInput> {};

// Compares the text of the error and not its type, so the wording is fixed, quotes included. FAIL
// leaves the test at once, which means the count below is checked only after an exception was
// caught.
TEST_P(ReaderFailure, RaisesTheSpecifiedMessage) {
    TNotasFiscais notas;
    try {
        notas.LoadFromString(GetParam().text);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
    EXPECT_EQ(notas.Count(), 1); // the failing document stays, read as far as it went
}

// Rows with a det also carry a total, since items are not read without one and the error would not
// occur. Date parts are cut out by position: "2023-07-2x" fails on the day "2x", and "20/08/2023"
// on its first four characters, "20/0", taken as the year. Month 13, hour 25 and 29 February 2023
// are valid integers and fail later, when encoded. An Id without digits and a version that is no
// number are reported like missing attributes.
INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderFailure,
    ::testing::Values(
        BrokenInput{"NoInfNFe", "<NFe><ide/></NFe>", "Não encontrei o atributo: Id"},
        BrokenInput{"NoId", nfe(R"(versao="4.00")", ""), "Não encontrei o atributo: Id"},
        BrokenInput{"IdWithoutDigits", nfe(R"(Id="NFe" versao="4.00")", ""), "Não encontrei o atributo: Id"},
        BrokenInput{"NoVersao", nfe(R"(Id="NFe1")", ""), "Não encontrei o atributo: versao"},
        BrokenInput{"VersaoNotANumber", nfe(R"(Id="NFe1" versao="quatro")", ""), "Não encontrei o atributo: versao"},
        BrokenInput{"NItemNotAnInteger", nfe(kAttributes, R"(<det nItem="1a"><prod/></det><total/>)"),
                    "'1a' is not a valid integer value"},
        BrokenInput{"NItemWithoutQuotes", nfe(kAttributes, R"(<det nItem=1><prod/></det><total/>)"),
                    "'' is not a valid integer value"},
        BrokenInput{"MalformedDateTime", nfe(kAttributes, "<ide><dhEmi>2023-07-2xT10:00:00</dhEmi></ide>"),
                    "'2x' is not a valid integer value"},
        BrokenInput{"MalformedDate", nfe(kAttributes, "<cobr><dup><dVenc>20/08/2023</dVenc></dup></cobr>"),
                    "'20/0' is not a valid integer value"},
        BrokenInput{"ImpossibleMonth", nfe(kAttributes, "<ide><dhEmi>2023-13-20T10:00:00</dhEmi></ide>"),
                    "Invalid argument to date encode"},
        BrokenInput{"ImpossibleHour", nfe(kAttributes, "<ide><dhEmi>2023-07-20T25:00:00</dhEmi></ide>"),
                    "Invalid argument to time encode"},
        BrokenInput{"ImpossibleReceiptDate",
                    "<nfeProc>" + nfe(kAttributes, "") +
                        "<protNFe><dhRecbto>2023-02-29T10:00:00</dhRecbto></protNFe></nfeProc>",
                    "Invalid argument to date encode"}),
    [](const auto& testInfo) { return testInfo.param.name; });

// The missing Id is detected before anything is copied, so even the version and the number that
// the text does contain are not taken over. The item has already been added by then and remains
// with its defaults.
TEST(ReaderFailureState, DocumentWithoutIdStaysEmpty) {
    TNotasFiscais notas;
    EXPECT_THROW(notas.LoadFromString(nfe(R"(versao="3.10")", "<ide><nNF>5</nNF></ide>")), MissingAttributeError);
    ASSERT_EQ(notas.Count(), 1);
    EXPECT_EQ(notas[0].NFe.infNFe.versao, 4.0); // the default of a new item, not the 3.10 of the text
    EXPECT_EQ(notas[0].NFe.ide.nNF, 0);
}

TEST(ReaderFailureState, DocumentsAfterAFailingOneAreNotReadAndTheFileIsNotNamed) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "gondar_reader_failure.xml";
    {
        // The inner block closes the stream, which flushes the text before it is loaded. Of the
        // three documents the second breaks on its item number "x", so the third is not reached
        // and the count ends at 2.
        std::ofstream out(path, std::ios::binary);
        out << nfe(kAttributes, "<ide><nNF>1</nNF></ide>") << "\n"
            << nfe(kAttributes, "<ide><nNF>2</nNF></ide><det nItem=\"x\"></det><total/>") << "\n"
            << nfe(kAttributes, "<ide><nNF>3</nNF></ide>");
    }
    TNotasFiscais notas;
    // A non-fatal check, so the temporary file is removed even when the expected error does not
    // come.
    EXPECT_THROW(notas.LoadFromFile(path.string()), ConvertError);
    std::filesystem::remove(path);
    ASSERT_EQ(notas.Count(), 2);
    EXPECT_EQ(notas[0].NFe.ide.nNF, 1);
    EXPECT_EQ(notas[1].NFe.ide.nNF, 2); // read up to its items
    EXPECT_EQ(notas[1].NFe.det.Count(), 0);
    // The file name is set only after the whole load has succeeded, so even the first document,
    // which was read completely, has none.
    EXPECT_EQ(notas[0].NomeArq, "");
    EXPECT_EQ(notas[1].NomeArq, "");
}

// Opening fails before any document is added, so unlike a parse error this leaves the collection
// empty.
TEST(ReaderFailureFile, MissingFileNamesItsFullPathAndTheReason) {
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "gondar_no_such_file.xml";
    TNotasFiscais notas;
    try {
        notas.LoadFromFile(missing.string());
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + missing.string() + "\". No such file or directory");
    }
    EXPECT_EQ(notas.Count(), 0);
}

TEST(ReaderFailureFile, RelativePathIsReportedInFull) {
    TNotasFiscais notas;
    try {
        notas.LoadFromFile("gondar_relative_missing.xml");
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        // The expected path is built from the working directory of the test process, so the test
        // does not depend on where it is started.
        const std::string expected = (std::filesystem::current_path() / "gondar_relative_missing.xml").string();
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + expected + "\". No such file or directory");
    }
}

TEST(ReaderFailureFile, DirectoryCannotBeRead) {
    TNotasFiscais notas;
    const std::string directory = std::filesystem::temp_directory_path().string();
    try {
        notas.LoadFromFile(directory);
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        // Only the part up to the reason is compared, as the reason depends on the system. On
        // POSIX systems a directory can be opened for reading and fails only when read, so a check
        // at opening alone would not catch it.
        EXPECT_TRUE(std::string(error.what()).starts_with("Cannot open file \"" + directory + "\". ")) << error.what();
    }
    EXPECT_EQ(notas.Count(), 0);
}

// The content is a std::string because one case holds zero bytes, at which a C string would end.
struct NotAnInvoice {
    std::string name;
    std::string bytes;
};

// Shows the name alone, since the content may be binary.
void PrintTo(const NotAnInvoice& c, std::ostream* out) {
    *out << c.name;
}

class ReaderNoDocument : public ::testing::TestWithParam<NotAnInvoice> {};

TEST_P(ReaderNoDocument, AddsNothingAndSaysNothing) {
    // Each case writes a file named after itself, so the cases do not overwrite one another.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("gondar_" + GetParam().name + ".xml");
    {
        std::ofstream out(path, std::ios::binary);
        out << GetParam().bytes;
    }
    TNotasFiscais notas;
    // Starts as true so that the check below also fails if the load throws before assigning its
    // result.
    bool loadedSomething = true;
    EXPECT_NO_THROW(loadedSomething = notas.LoadFromFile(path.string()));
    std::filesystem::remove(path);
    EXPECT_FALSE(loadedSomething);
    EXPECT_EQ(notas.Count(), 0);
}

// Writes the byte order mark FF FE and then each character followed by a zero byte, so "<" becomes
// 3C 00. This is correct for ASCII input only. The two-element braces matter: a literal with an
// embedded zero would be cut off when appended.
std::string utf16le(std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

// Input without a recognisable document is not an error, it just adds nothing. The UTF-16 case
// wraps an otherwise readable invoice, but the zero bytes between the letters keep its tags from
// being found. The last case shows that tag names are matched with regard to case, unlike the
// codes of the enumerations.
INSTANTIATE_TEST_SUITE_P(Reader, ReaderNoDocument,
                         ::testing::Values(NotAnInvoice{"Empty", ""},
                                           NotAnInvoice{"OtherXml", "<?xml version=\"1.0\"?><CTe><infCte/></CTe>"},
                                           NotAnInvoice{"Utf16", utf16le(nfe(kAttributes, "<ide/>"))},
                                           NotAnInvoice{"LowerCaseTag", "<nfe><infNFe Id=\"NFe1\"></infNFe></nfe>"}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// Unknown codes are replaced silently and the load succeeds. The tpNF line is the telling one: a
// new item starts as tnSaida, so tnEntrada proves that the fallback was written. For tpEmis and
// modFrete the first entry equals the default.
TEST(ReaderUnknownCodes, FallBackToTheFirstEntryOfTheTable) {
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromString(nfe(kAttributes, "<ide><tpNF>7</tpNF><tpEmis>X</tpEmis></ide>"
                                                      "<transp><modFrete>5</modFrete></transp>")));
    EXPECT_EQ(notas[0].NFe.ide.tpNF, TTipoNFe::tnEntrada);
    EXPECT_EQ(notas[0].NFe.ide.tpEmis, TTipoEmissao::teNormal);
    EXPECT_EQ(notas[0].NFe.transp.modFrete, TModalidadeFrete::mfContaEmitente);
}

} // namespace
