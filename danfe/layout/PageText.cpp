// The text form of pages, for golden files: one line per page, band and element.
#include "danfe/layout/PageModel.h"

#include <QCryptographicHash>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace gondar::danfe {

namespace {

// Always with a '.' whatever the process's numeric locale (a Qt application takes the environment's).
std::string numero(double value) {
    // A value such as -0.004 rounds to zero but would keep its sign, so anything under half of the
    // last printed digit becomes plain zero.
    if (std::fabs(value) < 0.005) value = 0.0; // no "-0.00"
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

// Prints x, y, width and height, not two corners.
std::string retangulo(const QRectF& r) {
    return numero(r.x()) + " " + numero(r.y()) + " " + numero(r.width()) + " " + numero(r.height());
}

// The mask and the zero padding give exactly six digits, so 0x0000FF prints as #0000FF.
std::string cor(Rgb rgb) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return buffer;
}

// Quotes a text so that it stays on its element's line: quotes and backslashes get a backslash,
// and control characters become hex, a line feed printing as \x0A.
std::string citado(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The comparison that follows needs the unsigned cast: where char is signed, a UTF-8
            // byte such as 0xC3 is negative and would be escaped as a control character. With the
            // cast it passes through unchanged.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char* nomeTipo(BandKind kind) {
    switch (kind) {
    case BandKind::Header:
        return "header";
    case BandKind::Title:
        return "title";
    case BandKind::ColumnHeader:
        return "column-header";
    case BandKind::Detail:
        return "detail";
    case BandKind::Summary:
        return "summary";
    case BandKind::Footer:
        return "footer";
    }
    // Reached only by a value outside the enum. Without a default case, compilers that check enum
    // switches can point out a kind added later.
    return "?";
}

const char* nomeAlinhamento(HAlign a) {
    return a == HAlign::Left ? "left" : a == HAlign::Center ? "center" : "right";
}
// The vertical centre prints as "middle", which keeps it apart from the horizontal "center" on the
// same line.
const char* nomeAlinhamento(VAlign a) {
    return a == VAlign::Top ? "top" : a == VAlign::Center ? "middle" : "bottom";
}

// Visitor for the Element variant, with one overload per alternative; a new element type needs its
// own overload here before std::visit compiles. It refers to the caller's stream, so a temporary
// Escritor per element is enough.
struct Escritor {
    std::ostringstream& out;

    void operator()(const BoxElement& e) const {
        out << "  box " << retangulo(e.rect) << " pen " << numero(e.pen);
        if (e.filled) out << " fill " << cor(e.fill);
        out << '\n';
    }
    void operator()(const LineElement& e) const {
        out << "  line " << numero(e.from.x()) << ' ' << numero(e.from.y()) << ' ' << numero(e.to.x()) << ' '
            << numero(e.to.y()) << " pen " << numero(e.pen) << (e.dotted ? " dotted" : "") << '\n';
    }
    void operator()(const TextElement& e) const {
        out << "  text " << retangulo(e.box) << (e.font.family == FontFamily::Serif ? " serif " : " sans ")
            << numero(e.font.size) << (e.font.bold ? " bold " : " ") << nomeAlinhamento(e.halign) << ' '
            << nomeAlinhamento(e.valign) << " step " << numero(e.lineHeight) << (e.clip ? " clip" : "");
        // Colour and angle appear only when they differ from the defaults, so ordinary text lines
        // stay short.
        if (e.color != kPreto) out << " color " << cor(e.color);
        if (e.angle != 0.0) out << " angle " << numero(e.angle);
        for (const auto& line : e.lines)
            out << ' ' << citado(line);
        out << '\n';
    }
    void operator()(const BarsElement& e) const {
        // Each bar prints as x+width. The vertical span is written once, from the first bar, so
        // this form suits bars that share one y and height.
        out << "  bars " << retangulo(e.area) << ' ' << citado(e.content) << ' ' << e.bars.size();
        for (const auto& bar : e.bars)
            out << ' ' << numero(bar.x()) << '+' << numero(bar.width());
        if (!e.bars.empty()) out << " y " << numero(e.bars.front().y()) << " h " << numero(e.bars.front().height());
        out << '\n';
    }
    void operator()(const ImageElement& e) const {
        // The digest covers the raw image memory, so a change of pixel format or row padding
        // alters it as well as a change of picture. Sixteen hex digits, the first 8 bytes, are
        // printed.
        const QByteArray bits(reinterpret_cast<const char*>(e.image.constBits()), e.image.sizeInBytes());
        out << "  image " << retangulo(e.rect) << ' ' << e.image.width() << 'x' << e.image.height() << ' '
            << QCryptographicHash::hash(bits, QCryptographicHash::Sha1).toHex().left(16).toStdString() << '\n';
    }
};

} // namespace

std::string SerializePage(const Page& page) {
    std::ostringstream out;
    out << "page " << page.number << '/' << page.count << " doc " << page.documentIndex << " size "
        << numero(page.size.width()) << ' ' << numero(page.size.height()) << '\n';
    for (const auto& band : page.bands) {
        out << "band " << band.name << ' ' << nomeTipo(band.kind) << " top " << numero(band.top) << " height "
            << numero(band.height) << '\n';
        for (const auto& element : band.elements)
            std::visit(Escritor{out}, element);
    }
    return out.str();
}

// No separator is needed, since each page's text ends with a line feed; an empty list gives an
// empty string.
std::string SerializePages(const std::vector<Page>& pages) {
    std::string out;
    for (const auto& page : pages)
        out += SerializePage(page);
    return out;
}

} // namespace gondar::danfe
