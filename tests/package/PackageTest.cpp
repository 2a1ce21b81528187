// The Debian package and the portable archive as scripts/package.sh makes them from this build's binaries (no
// second build), examined as a user gets them: the package's fields, files and menu entry, its programs unpacked
// (never installed on this machine) and run, the window as a user who cannot write the program's folder; then the
// archive unpacked where its user can write. Everything is made once for all the cases.
#include "TempWorkspace.h"
#include "TestData.h"
#include "Unprivileged.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace gondar::testing;
namespace fs = std::filesystem;

namespace {

// A status of -1 covers a program that never started, ran out of time or was killed by a signal,
// so a check against 0 catches these as well as an ordinary error code.
struct Outcome {
    int status = -1;
    std::string output; // standard output and error together
};

// Runs a program to its end and blocks meanwhile. The two output streams are merged so that a
// failed check can print what the program complained of, in the order it was written.
Outcome run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // An empty environment means the child inherits this process's own; a caller who wants changes
    // starts from systemEnvironment() and edits that copy.
    if (!environment.isEmpty()) process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The limit is 300000 ms, five minutes, since the packaging script goes through here as well
    // as the quick tools. After kill() the second wait lets the child really end before the
    // QProcess is destroyed.
    if (!process.waitForStarted() || !process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return {-1, "did not run to its end: " + program.toStdString()};
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1 here
    // rather than passing on a stray 0.
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, process.readAll().toStdString()};
}

QString q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

bool hasTool(const char* name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so the searches
// made in the result fail as ordinary checks instead of throwing.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The width and height a PNG file declares in its header chunk; (0, 0) for anything else.
std::pair<unsigned, unsigned> pngSize(const fs::path& file) {
    const std::string bytes = readText(file);
    // The length is tested first because the width and height end at byte 24: 8 of signature, 4 of
    // chunk length, 4 of chunk type, then 4 and 4. The later reads rely on this guard.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // Reads four bytes, highest first: 00 00 01 00 goes 0, 0, 1, 256. The cast to unsigned char
    // keeps a byte of 0x80 or more from being sign-extended and spoiling the higher bits.
    const auto number = [&bytes](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> desktopEntry(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::istringstream in(readText(file));
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        // Any group header switches the flag, so keys of a later group cannot overwrite those of
        // the main one.
        if (!line.empty() && line[0] == '[') inGroup = line == "[Desktop Entry]";
        const auto equals = line.find('=');
        // The line is cut at its first '=', so a value may hold further ones. A translated key
        // such as Name[pt] keeps its brackets and stays apart from the plain Name.
        if (inGroup && equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// The package names of a Depends field, alternatives included.
std::set<std::string> packageNames(const std::string& depends) {
    std::set<std::string> names;
    // A name counts only at the start of the field or after a comma or bar, which leaves out the
    // versions in parentheses: "libc6 (>= 2.34), liba1 | libb2" gives libc6, liba1 and libb2. The
    // second group is the name without its separator.
    const std::regex name(R"((^|[,|]\s*)([a-z0-9][a-z0-9+.-]+))");
    for (auto it = std::sregex_iterator(depends.begin(), depends.end(), name); it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    return names;
}

// Starts a window offscreen in its photographing mode: shown, it saves its pages into `pictures` and closes. As
// `user` when given, else as this process's user.
Outcome startWindowOnce(const Unprivileged* user, const fs::path& program, QProcessEnvironment environment,
                        const fs::path& pictures) {
    // Qt's offscreen platform draws without a display server, so the window can run on a machine
    // with no screen.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("GONDAR_SCREENSHOT_DIR", q(pictures));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    // Both callers pass a folder inside a temporary home, so a file the program writes by a
    // relative name lands in that home and not in the directory the tests were started from.
    process.setWorkingDirectory(q(pictures.parent_path()));
    if (user)
        user->start(process, program);
    else
        process.start(q(program), {});
    if (!process.waitForStarted()) return {-1, "not started"};
    // A window held open by a modal box would wait for ever, so after one minute it is killed and
    // its output is returned with status -1 for the calling test to report.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1,
                "the window did not close by itself (an error box in the way?): " + process.readAll().toStdString()};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll().toStdString()};
}

// Packs and unpacks once for the suite and shares the results through static members. The cases
// read the same unpacked folder, so one that changes it has to put it back before the next runs.
class Packages : public ::testing::Test {
protected:
    // Failures are kept in the static members rather than asserted here; SetUp then reports them
    // for each case. The script gets the build folder through the environment and the output
    // folder as its last argument.
    static void SetUpTestSuite() {
        if (!hasTool("dpkg-deb")) return;
        out = std::make_unique<TempFolder>();
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("GONDAR_BUILD_DIR", GONDAR_BUILD_DIR);
        made = std::make_unique<Outcome>(run(
            "bash", {QString(GONDAR_SOURCE_DIR) + "/scripts/package.sh", "--no-build", q(out->path())}, environment));
        // When the script fails there is nothing to unpack, and unpackedStatus stays at -1.
        if (made->status != 0) return;
        unpacked = out->path() / "unpacked";
        fs::create_directories(unpacked);
        // The option -x only extracts the files: no maintainer script runs and dpkg's database is
        // untouched, so this needs no root.
        unpackedStatus = run("dpkg-deb", {"-x", q(deb()), q(unpacked)}).status;
    }
    static void TearDownTestSuite() {
        // Static members would otherwise live until the whole test program ends, and the output
        // folder's object with them.
        made.reset();
        out.reset();
    }

    void SetUp() override {
        // This has to come before the next line: without dpkg-deb the suite set-up returns early
        // and `made` is null.
        if (!hasTool("dpkg-deb")) GTEST_SKIP() << "dpkg-deb not found: no Debian package is made here";
        // Checked before the unpacking, so that a failed script is reported with its own output
        // and not as a bare unpacking status.
        ASSERT_EQ(made->status, 0) << made->output;
        ASSERT_EQ(unpackedStatus, 0);
    }

    // The version comes from the build's macro, not from a search of the folder, so a script that
    // used another version would leave this path without a file.
    static fs::path deb() { return out->path() / ("gondar_" GONDAR_PROJECT_VERSION "_amd64.deb"); }
    static fs::path archive() { return out->path() / ("gondar-" GONDAR_PROJECT_VERSION "-linux-x86_64.tar.gz"); }
    static std::string field(const char* name) {
        Outcome shown = run("dpkg-deb", {"-f", q(deb()), name});
        // dpkg-deb ends the value with a newline, which would spoil the exact comparisons. Line
        // breaks inside a longer field such as Description stay.
        while (!shown.output.empty() && shown.output.back() == '\n')
            shown.output.pop_back();
        return shown.output;
    }

    static inline std::unique_ptr<TempFolder> out;
    static inline std::unique_ptr<Outcome> made;
    static inline fs::path unpacked;
    static inline int unpackedStatus = -1;
};

TEST_F(Packages, TheScriptWritesBothFilesNamedAfterTheProjectsVersion) {
    EXPECT_TRUE(fs::is_regular_file(deb())) << made->output;
    EXPECT_TRUE(fs::is_regular_file(archive())) << made->output;
    // The whole output is compared, with standard error merged in, so a single warning from the
    // script fails this too. The package's path comes first, then the archive's.
    EXPECT_EQ(made->output, deb().string() + "\n" + archive().string() + "\n");
}

TEST_F(Packages, TheControlFieldsNameThePackageAndItsVersion) {
    EXPECT_EQ(field("Package"), "gondar");
    EXPECT_EQ(field("Version"), GONDAR_PROJECT_VERSION);
    EXPECT_EQ(field("Architecture"), "amd64");
    EXPECT_FALSE(field("Maintainer").empty());
    EXPECT_NE(field("Description").find("NF-e"), std::string::npos);
    // std::stoul throws when the field is missing or not a number, and GoogleTest reports that as
    // a failure of this case.
    EXPECT_GT(std::stoul(field("Installed-Size")), 1000u); // KiB: the two programs at least
}

// Every library the programs load by name comes from a package the package depends on, as dpkg-shlibdeps finds
// them; the fonts the DANFe is laid out in are read from their files, so they are named besides.
TEST_F(Packages, ItDependsOnThePackageOfEveryLibraryItsProgramsLoadAndOnTheFonts) {
    const std::string depends = field("Depends");
    const std::set<std::string> dependedOn = packageNames(depends);
    EXPECT_TRUE(dependedOn.count("fonts-liberation")) << depends;
    EXPECT_TRUE(dependedOn.count("libqt6widgets6")) << depends;
    EXPECT_NE(depends.find("libc6 (>= "), std::string::npos) << depends; // versions come from the symbols used

    std::set<std::string> libraries;
    for (const char* program : {"gondar", "gondar-cli"}) {
        const Outcome dynamic = run("readelf", {"-d", q(unpacked / "usr" / "bin" / program)});
        ASSERT_EQ(dynamic.status, 0) << dynamic.output;
        // From "(NEEDED) Shared library: [libc.so.6]" the group takes "libc.so.6". The set merges
        // the two programs, which share most such names.
        const std::regex needed(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
        for (auto it = std::sregex_iterator(dynamic.output.begin(), dynamic.output.end(), needed);
             it != std::sregex_iterator(); ++it)
            libraries.insert((*it)[1]);
    }
    // Guards the pattern above: if it stopped matching readelf's output, the set would be empty
    // and the last loop would pass with nothing checked.
    ASSERT_GT(libraries.size(), 5u);
    // Which packages hold them, asked once: "package[:arch][, package...]: /path/to/library" per line.
    QStringList patterns;
    for (const std::string& library : libraries)
        patterns << QString::fromStdString("*/" + library);
    // The status is not asserted, because dpkg -S also fails when just one pattern has no owner.
    // Such a library is caught below, by name, through its empty set of holders.
    const Outcome owners = run("dpkg", QStringList{"-S"} + patterns);
    std::map<std::string, std::set<std::string>> holders;
    std::istringstream lines(owners.output);
    for (std::string line; std::getline(lines, line);) {
        // The separator is looked for with its slash because a package may carry an architecture:
        // in "libc6:amd64: /usr/lib/libc.so.6" a lone colon would cut too early. Adding 2 lands on
        // the slash.
        const auto colon = line.find(": /");
        if (colon == std::string::npos) continue;
        const std::string library = fs::path(line.substr(colon + 2)).filename().string();
        std::istringstream packages(line.substr(0, colon));
        // "libc6:amd64, libc6:i386" gives libc6 twice, kept once: std::ws drops the blank after
        // the comma and the cut at ':' drops the architecture.
        for (std::string package; std::getline(packages >> std::ws, package, ',');)
            holders[library].insert(package.substr(0, package.find(':')));
    }
    for (const std::string& library : libraries) {
        const auto& held = holders[library];
        // One holder among the dependencies is enough, as several packages may hold a file of the
        // same name. A library without an owner has an empty set here and fails.
        EXPECT_TRUE(std::any_of(held.begin(), held.end(), [&](const std::string& p) { return dependedOn.count(p); }))
            << library << " is held by none of the packages depended on: " << depends << "\n"
            << owners.output;
    }
}

TEST_F(Packages, ItHoldsTheProgramsTheMenuEntryTheIconsTheManualAndTheCopyright) {
    // Owner and mode are read from the package's own listing, since files extracted by an ordinary
    // user belong to that user and no longer show root.
    const Outcome listing = run("dpkg-deb", {"-c", q(deb())});
    ASSERT_EQ(listing.status, 0) << listing.output;
    for (const char* program : {"./usr/bin/gondar\n", "./usr/bin/gondar-cli\n"}) {
        // The newline in the name is part of the pattern: without it "/usr/bin/gondar" would also
        // match the gondar-cli line. The leading dot is dropped because ".*" takes it, and ".*"
        // cannot cross into another line.
        const std::regex line("-rwxr-xr-x root/root .*" + std::string(program).substr(1));
        EXPECT_TRUE(std::regex_search(listing.output, line)) << program << listing.output;
    }
    const fs::path share = unpacked / "usr" / "share";
    for (const fs::path& file :
         {share / "applications" / "gondar.desktop", share / "man" / "man1" / "gondar-cli.1.gz",
          share / "doc" / "gondar" / "copyright", share / "icons" / "hicolor" / "scalable" / "apps" / "gondar.svg"})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_NE(readText(share / "icons" / "hicolor" / "scalable" / "apps" / "gondar.svg").find("<svg"),
              std::string::npos);
    for (unsigned size : {16u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        // The size comes from the picture itself, so an icon placed in the wrong folder fails, and
        // so does a missing one, which reads as (0, 0).
        EXPECT_EQ(pngSize(share / "icons" / "hicolor" / folder / "apps" / "gondar.png"), std::make_pair(size, size))
            << folder;
    }
    const Outcome manual = run("gzip", {"-dc", q(share / "man" / "man1" / "gondar-cli.1.gz")});
    EXPECT_NE(manual.output.find(".TH GONDAR-CLI 1"), std::string::npos) << manual.output;
    EXPECT_NE(readText(share / "doc" / "gondar" / "copyright").find("Upstream-Name: Gondar"), std::string::npos);
}

TEST_F(Packages, TheMenuEntryStartsTheWindowWithItsIconAndPassesDesktopFileValidate) {
    const fs::path entry = unpacked / "usr" / "share" / "applications" / "gondar.desktop";
    // The map is not const because operator[] adds an empty value for a missing key, which then
    // fails its comparison.
    auto keys = desktopEntry(entry);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Gondar");
    EXPECT_NE(keys["Comment"].find("notas fiscais eletrônicas"), std::string::npos) << keys["Comment"];
    EXPECT_EQ(keys["Exec"], "gondar");
    EXPECT_TRUE(fs::is_regular_file(unpacked / "usr" / "bin" / keys["Exec"]));
    // The entry names its icon without folder or extension, as icon themes expect, so both are
    // added here to find the file.
    EXPECT_TRUE(fs::is_regular_file(unpacked / "usr/share/icons/hicolor/48x48/apps" / (keys["Icon"] + ".png")));
    EXPECT_NE(keys["Categories"].find("Office;"), std::string::npos) << keys["Categories"];
    EXPECT_EQ(keys["Terminal"], "false");
    // The skip stands after the checks above so that they run even where the validator is not
    // installed.
    if (!hasTool("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate not found (desktop-file-utils)";
    const Outcome validated = run("desktop-file-validate", {q(entry)});
    EXPECT_EQ(validated.status, 0) << validated.output;
    // Hints and warnings from the validator leave its status at 0, so the output has to be empty
    // as well.
    EXPECT_EQ(validated.output, "");
}

TEST_F(Packages, LintianFindsNoError) {
    if (!hasTool("lintian")) GTEST_SKIP() << "lintian not found";
    const Outcome checked = run("lintian", {"--no-tag-display-limit", q(deb())});
    std::istringstream lines(checked.output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    // Catches a lintian that broke off by itself without printing an error tag.
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST_F(Packages, TheUnpackedCliReadsAGenuineInvoice) {
    GONDAR_REQUIRE_SAMPLES();
    const fs::path sample = sampleNfeDir() / "nfelib_nfeproc_pr_homolog_2017.xml";
    const Outcome read = run(q(unpacked / "usr" / "bin" / "gondar-cli"), {"nfe-json", q(sample)});
    EXPECT_EQ(read.status, 0) << read.output;
    EXPECT_NE(read.output.find("41170706117473000150550010000463202612756525"), std::string::npos) << read.output;
    EXPECT_NE(run(q(unpacked / "usr" / "bin" / "gondar-cli"), {}).output.find("nfe-json"), std::string::npos);
}

// The window unpacked from the package, started by a user who cannot write its folder: the workspace is that
// user's data folder, made and seeded, and the window shows and closes with nothing in its way.
TEST_F(Packages, TheUnpackedWindowKeepsItsWorkspaceInTheDataFolderOfAUserWhoCannotWriteItsFolder) {
    const Unprivileged user{};
    if (const std::string why = user.unavailable(); !why.empty()) GTEST_SKIP() << why;
    TempFolder home;
    ASSERT_TRUE(user.letWrite(home.path()));
    const fs::path programs = unpacked / "usr" / "bin";
    // This changes the folder shared by the whole suite; the permission is given back right after
    // the run, ahead of the checks.
    user.denyWriting(programs);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", q(home.path()));
    // The data folder is set apart from its default place under HOME, so the check on .local below
    // shows that the program followed the variable.
    environment.insert("XDG_DATA_HOME", q(home.path() / "dados"));
    const Outcome shown = startWindowOnce(&user, programs / "gondar", environment, home.path() / "telas");
    fs::permissions(programs, fs::perms::owner_write, fs::perm_options::add); // for the clean-up
    EXPECT_EQ(shown.status, 0) << shown.output;

    const fs::path workspace = home.path() / "dados" / "Gondar";
    for (const char* name : {"xml.db", "DANFeRetrato.fr3", "Gondar.ini", "cnpjs.txt", "Chaves.txt"})
        EXPECT_TRUE(fs::exists(workspace / name)) << name;
    // A saved page shows that the window got as far as drawing itself, which an exit status of 0
    // alone would not.
    EXPECT_TRUE(fs::exists(home.path() / "telas" / "tbNFe.png"));
    EXPECT_FALSE(fs::exists(home.path() / ".local"));
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(programs))
        left.insert(entry.path().filename().string());
    // The set is compared whole, so any file the program managed to leave beside itself fails the
    // case, whatever its name.
    EXPECT_EQ(left, (std::set<std::string>{"gondar", "gondar-cli"}));
}

// The portable archive: one folder holding the window under the name its self-update replaces; unpacked where its
// user can write, that folder is the workspace.
TEST_F(Packages, TheUnpackedArchiveKeepsItsWorkspaceInItsOwnFolder) {
    // The archive and the home are kept apart, so that what the program writes in each can be told
    // from the other.
    TempFolder place, home;
    const Outcome unpackedArchive = run("tar", {"-xzf", q(archive()), "-C", q(place.path())});
    ASSERT_EQ(unpackedArchive.status, 0) << unpackedArchive.output;
    const fs::path folder = place.path() / ("gondar-" GONDAR_PROJECT_VERSION);
    for (const char* name : {"Gondar", "gondar-cli", "LEIA-ME.txt"})
        EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
    // Its notes name the packages of the libraries it needs, as the Debian package depends on them.
    const std::string notes = readText(folder / "LEIA-ME.txt");
    const auto install = notes.find("sudo apt install ");
    ASSERT_NE(install, std::string::npos) << notes;
    std::set<std::string> named;
    // Takes that one line of the notes. If it is the last, without a newline, find gives npos and
    // substr stops at the end of the text. The words sudo, apt and install also enter the set,
    // which does no harm as only package names are looked up.
    std::istringstream words(notes.substr(install, notes.find('\n', install) - install));
    for (std::string word; words >> word;)
        named.insert(word);
    // packageNames includes alternatives, so each name on either side of a bar has to stand in the
    // notes too.
    for (const std::string& package : packageNames(field("Depends")))
        EXPECT_TRUE(named.count(package)) << package << " missing from: " << notes;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", q(home.path()));
    // A value inherited from whoever runs the tests would send a misplaced workspace elsewhere,
    // and the check on .local at the end would miss it.
    environment.remove("XDG_DATA_HOME");
    const Outcome shown = startWindowOnce(nullptr, folder / "Gondar", environment, home.path() / "telas");
    EXPECT_EQ(shown.status, 0) << shown.output;
    for (const char* name : {"xml.db", "DANFeRetrato.fr3", "cnpjs.txt"})
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(fs::exists(home.path() / ".local"));
}

} // namespace
