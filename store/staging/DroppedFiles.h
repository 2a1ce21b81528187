#pragma once
// Files and folders dropped on the window: the XML and zip files to stage, folders searched at any depth.
#include <filesystem>
#include <string>
#include <vector>

namespace gondar::store {

// More files than one drop stages: a whole disk dropped by mistake is refused rather than copied.
inline constexpr std::size_t kMostDroppedFiles = 10000;

struct DroppedFiles {
    std::vector<std::string> toStage; // XML and zip files, in the order dropped, each folder's by path
    std::vector<std::string> ignored; // dropped files of any other kind
};

// Links to folders are not followed (a loop would never end), unreadable folders are passed by. Throws
// StagingError when the folders hold more than kMostDroppedFiles files to stage.
DroppedFiles filesToStage(const std::vector<std::string>& dropped);

} // namespace gondar::store
