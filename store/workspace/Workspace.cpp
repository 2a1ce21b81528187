/*
 * Fixes the workspace folder as an absolute path and seeds what is missing from it, the database
 * before the report template.
 */
#include "store/workspace/Workspace.h"

#include "resources/ReportTemplate.h"
#include "store/workspace/AtomicFile.h"
#include "store/workspace/SeedDatabase.h"

namespace gondar::store {
namespace {

void writeFileIfMissing(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) return;
    writeFileAtomically(file, bytes);
}

} // namespace

// Made absolute once, so a later change of the working directory does not move the workspace.
Workspace::Workspace(std::filesystem::path folder) : folder_(std::filesystem::absolute(std::move(folder))) {}

std::string Workspace::local() const {
    std::string text = folder_.string();
    // A root folder such as "/" already ends with the separator and must not get a second one.
    if (text.empty() || text.back() != std::filesystem::path::preferred_separator)
        text += std::filesystem::path::preferred_separator;
    return text;
}

void Workspace::extrairDB() const {
    writeSeedDatabase(database());
    writeFileIfMissing(reportTemplate(), resources::reportTemplate());
}

} // namespace gondar::store
