#include "store/workspace/AtomicFile.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace gondar::store {

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    auto temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("Não foi possível gravar o arquivo " + file.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("Não foi possível gravar o arquivo " + file.string());
    }
}

} // namespace gondar::store
