// Only app/ knows the form: no file of the layers below it, nor of the command line, includes the view interface
// or the control table, or names a control of the window.
#include "TestData.h"
#include "app/shell/FormControls.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const fs::path kProject = fs::absolute(gondar::testing::fixturesDir()).parent_path().parent_path();

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What in `text` belongs to the window: an include of the view interface or of the control table, or a control
// named in quotes.
std::vector<std::string> windowReferences(const std::string& text) {
    std::vector<std::string> found;
    for (const char* header :
         {"store/view/View.h", "app/shell/View.h", "store/view/FormControls.h", "app/shell/FormControls.h"})
        if (text.find(std::string("#include \"") + header + "\"") != std::string::npos) found.push_back(header);
    for (const auto& control : gondar::app::kFormControls)
        if (text.find("\"" + std::string(control.name) + "\"") != std::string::npos)
            found.push_back(std::string(control.name));
    return found;
}

} // namespace

TEST(LayerSeam, NoFileBelowTheWindowKnowsTheForm) {
    std::size_t checked = 0;
    for (const char* layer : {"nfe", "store", "danfe", "web", "cli"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kProject / layer)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".h" && path.extension() != ".cpp") continue;
            const std::string file = fs::relative(path, kProject).generic_string();
            ++checked;
            EXPECT_EQ(windowReferences(readText(path)), std::vector<std::string>{}) << file;
        }
    }
    EXPECT_GT(checked, 100u); // the folders were found
}

TEST(LayerSeam, TheCheckSeesAnIncludeAndAQuotedControl) {
    EXPECT_EQ(windowReferences("#include \"app/shell/View.h\"\nview.setText(\"lbSaldo\", t);"),
              (std::vector<std::string>{"app/shell/View.h", "lbSaldo"}));
    EXPECT_EQ(windowReferences("// lbSaldo in a comment, pQTD in quotes: \"pQTD\""), std::vector<std::string>{});
}
