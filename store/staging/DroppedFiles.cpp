/*
 * Sorts dropped paths into files to stage and names to report as ignored. Each path is taken in
 * turn: a folder is searched to the bottom, anything else is judged by its extension alone. Both
 * routes add through addFound, so one limit covers the whole drop, and passing it throws instead
 * of returning a partial result.
 */
#include "store/staging/DroppedFiles.h"

#include "store/staging/StagingFiles.h"

#include <algorithm>

namespace gondar::store {
namespace {

namespace fs = std::filesystem;

// Lowers only A to Z, so the match does not depend on the locale: "NOTA.XML" passes as ".xml".
bool isStageable(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return extension == ".xml" || extension == ".zip";
}

void addFound(DroppedFiles& found, const fs::path& file) {
    if (found.toStage.size() >= kMostDroppedFiles)
        throw StagingError("Mais de " + std::to_string(kMostDroppedFiles) +
                           " arquivos XML ou ZIP nas pastas soltas; solte uma pasta menor");
    found.toStage.push_back(file.string());
}

void searchFolder(const fs::path& folder, DroppedFiles& found) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && isStageable(it->path())) files.push_back(it->path());
        // One file past the limit is enough for addFound to throw, so the rest of a huge tree is
        // not walked.
        if (files.size() > kMostDroppedFiles) break;
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        addFound(found, file);
}

} // namespace

DroppedFiles filesToStage(const std::vector<std::string>& dropped) {
    DroppedFiles found;
    for (const std::string& name : dropped) {
        const fs::path path(name);
        std::error_code error;
        if (fs::is_directory(path, error))
            searchFolder(path, found);
        else if (isStageable(path))
            addFound(found, path);
        else
            found.ignored.push_back(path.filename().string());
    }
    return found;
}

} // namespace gondar::store
