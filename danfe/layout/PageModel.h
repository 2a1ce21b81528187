#pragma once
// A laid-out page: frames, lines, texts, barcode bars and images in units of 1/96 inch, measured from the paper's
// top-left corner. The painter draws it on any device; the text form serves golden files.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace gondar::danfe {

using Rgb = std::uint32_t; // 0xRRGGBB

inline constexpr Rgb kPreto = 0x000000;
inline constexpr Rgb kBranco = 0xFFFFFF;
inline constexpr Rgb kCinzaTitulo = 0xDDDDDD; // behind table headings
inline constexpr Rgb kCinzaLinha = 0xE5E5E5;  // shaded item rows
inline constexpr Rgb kCinzaFaixa = 0x808080;  // denial banner and contingency notice
inline constexpr Rgb kCinzaMarca = 0xC4C4C4;  // the document's state across the items: light, so values stay legible

enum class FontFamily { Serif, Sans }; // Times New Roman and Arial, stood in for by Liberation Serif and Sans

struct FontSpec {
    FontFamily family = FontFamily::Serif;
    double size = 7.0; // units (pixels at 96 dpi)
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// A rectangle, outlined (pen above 0) and/or filled.
struct BoxElement {
    QRectF rect;
    double pen = 1.0;
    bool filled = false;
    Rgb fill = kBranco;
};

struct LineElement {
    QPointF from;
    QPointF to;
    double pen = 1.0;
    bool dotted = false;
};

// One or more lines of text, already wrapped, aligned inside a box; clipped by the box when they overflow it.
struct TextElement {
    QRectF box;
    FontSpec font;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    std::vector<std::string> lines; // UTF-8
    double lineHeight = 0.0;
    bool clip = false;
    Rgb color = kPreto;
    double angle = 0.0; // degrees counter-clockwise; a turned text is one line centred on the box's centre
};

// A barcode as its bars, so that drawing it needs nothing but rectangles.
struct BarsElement {
    QRectF area;         // the symbol including its quiet zones
    std::string content; // the encoded digits
    std::vector<QRectF> bars;
};

struct ImageElement {
    QRectF rect;
    QImage image;
};

using Element = std::variant<BoxElement, LineElement, TextElement, BarsElement, ImageElement>;

enum class BandKind { Header, Title, ColumnHeader, Detail, Summary, Footer };

// A band as printed on a page, its elements in page coordinates and in drawing order.
struct PlacedBand {
    std::string name;
    BandKind kind = BandKind::Detail;
    double top = 0.0;
    double height = 0.0;
    std::vector<Element> elements;
};

struct Page {
    QSizeF size;
    int documentIndex = 0; // position of the document in the sequence it belongs to
    int number = 1;        // counts the pages of its document only
    int count = 1;
    std::vector<PlacedBand> bands; // in drawing order
};

// The stable text form: one line per page, band and element, numbers with two decimals.
std::string SerializePage(const Page& page);
std::string SerializePages(const std::vector<Page>& pages);

} // namespace gondar::danfe
