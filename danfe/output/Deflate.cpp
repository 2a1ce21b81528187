#include "danfe/output/Deflate.h"

#include <zlib.h>

#include <stdexcept>

namespace gondar::danfe {

namespace {

// The fastest level: page streams of text operators shrink almost as much as at the default, in a third of the time.
constexpr int kNivel = 1;

class Compressor {
public:
    Compressor() {
        if (deflateInit(&z_, kNivel) != Z_OK) throw std::runtime_error("Erro ao gerar PDF: compressão indisponível");
    }
    ~Compressor() { deflateEnd(&z_); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    std::string comprimir(std::string_view dados) {
        deflateReset(&z_);
        std::string saida(deflateBound(&z_, static_cast<uLong>(dados.size())), '\0');
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
        z_.avail_in = static_cast<uInt>(dados.size());
        z_.next_out = reinterpret_cast<Bytef*>(saida.data());
        z_.avail_out = static_cast<uInt>(saida.size());
        if (deflate(&z_, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("Erro ao gerar PDF: falha na compressão");
        saida.resize(z_.total_out);
        return saida;
    }

private:
    z_stream z_{};
};

} // namespace

std::string ComprimirZlib(std::string_view dados) {
    thread_local Compressor compressor;
    return compressor.comprimir(dados);
}

} // namespace gondar::danfe
