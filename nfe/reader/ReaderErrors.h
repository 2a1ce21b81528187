#pragma once
// The errors a load can raise. Callers log or show what(), so every message is the exact user-facing text.
#include <stdexcept>
#include <string>

namespace gondar::nfe {

// A text that had to be a whole number, or a date part that is not one: "'<text>' is not a valid integer value".
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file of a load cannot be opened or read.
class FileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An attribute the document cannot do without (infNFe Id or versao) is missing.
class MissingAttributeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A document beyond what the layout allows (more than 990 items), refused before it grows without bound.
class ReaderLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace gondar::nfe
