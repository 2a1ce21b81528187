#pragma once
// The workspace folder (the executable's folder) and the seed files that must exist in it.
#include <filesystem>
#include <string>

namespace gondar::store {

class Workspace {
public:
    explicit Workspace(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    // The folder as text, always ending with a path separator.
    std::string local() const;

    std::filesystem::path database() const { return folder_ / "xml.db"; }
    std::filesystem::path reportTemplate() const { return folder_ / "DANFeRetrato.fr3"; }
    std::filesystem::path stagingFolder() const { return folder_ / "xmls"; }
    std::filesystem::path file(const std::string& name) const { return folder_ / name; }

    // Writes xml.db and DANFeRetrato.fr3 when missing; never overwrites. Throws with the file system's error text.
    void extrairDB() const;

private:
    std::filesystem::path folder_;
};

} // namespace gondar::store
