// Stands in for the program in the self-update tests. Started, it writes into its own folder the file
// "probe-started" holding the last 8 bytes of its executable, the version mark that the tests append to it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int, char** argv) {
    const std::filesystem::path self = argv[0];
    std::ifstream in(self, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string mark = bytes.size() < 8 ? std::string() : bytes.substr(bytes.size() - 8);
    const auto marker = self.parent_path() / "probe-started";
    auto partial = marker;
    partial += ".part";
    std::ofstream(partial, std::ios::binary) << mark;
    std::filesystem::rename(partial, marker); // whole or not at all, for the test that waits for it
    return 0;
}
