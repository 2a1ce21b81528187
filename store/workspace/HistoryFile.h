#pragma once
// The history files (cnpjs.txt, Chaves.txt): one entry per CR LF-ended line, read in the encoding their
// byte-order mark names (Windows-1252 without one) and written back in the encoding they were read in.
#include <filesystem>
#include <string>
#include <vector>

namespace gondar::store {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct HistoryList {
    std::vector<std::string> entries; // UTF-8
    TextEncoding encoding = TextEncoding::Ansi;
};

// Throws FileError when the file cannot be read.
HistoryList readHistoryFile(const std::filesystem::path& file);

// Creates or replaces the file; ANSI is written without a mark, the others with theirs. Throws FileError.
void writeHistoryFile(const std::filesystem::path& file, const std::vector<std::string>& entries, TextEncoding encoding);

} // namespace gondar::store
