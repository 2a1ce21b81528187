#include "danfe/output/Deflate.h"

#include <libdeflate.h>

#include <stdexcept>

namespace gondar::danfe {

namespace {

// The fastest level: page streams of text operators shrink almost as much as at the default, in a fraction of the
// time.
constexpr int kNivel = 1;

class Compressor {
public:
    Compressor() : c_(libdeflate_alloc_compressor(kNivel)) {
        if (!c_) throw std::runtime_error("Erro ao gerar PDF: compressão indisponível");
    }
    ~Compressor() { libdeflate_free_compressor(c_); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    void comprimir(std::string_view dados, std::string& saida) {
        saida.resize(libdeflate_zlib_compress_bound(c_, dados.size()));
        const std::size_t tamanho =
            libdeflate_zlib_compress(c_, dados.data(), dados.size(), saida.data(), saida.size());
        if (tamanho == 0) throw std::runtime_error("Erro ao gerar PDF: falha na compressão");
        saida.resize(tamanho);
    }

private:
    libdeflate_compressor* c_;
};

} // namespace

void ComprimirZlib(std::string_view dados, std::string& saida) {
    thread_local Compressor compressor;
    compressor.comprimir(dados, saida);
}

std::string ComprimirZlib(std::string_view dados) {
    std::string saida;
    ComprimirZlib(dados, saida);
    return saida;
}

} // namespace gondar::danfe
