#pragma once
// The issuer's logo: an image file (PNG, JPEG or SVG) read once per renderer and printed in the issuer box.
#include <QImage>

#include <filesystem>
#include <string>

namespace gondar::danfe {

struct LogoCarregado {
    QImage imagem;     // null when there is no logo to print
    std::string aviso; // one log line when a named file could not be read; empty otherwise
};

// The image of the file; a relative name is taken from `pasta` (the workspace folder). An empty name gives no logo
// and no line. SVG drawings are rasterised at print resolution, transparency kept.
LogoCarregado CarregarLogo(const std::string& nome, const std::filesystem::path& pasta);

} // namespace gondar::danfe
