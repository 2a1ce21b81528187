#pragma once
// Draws a laid-out page on any QPainter: screen, printer, PDF writer or image.
#include "danfe/layout/PageModel.h"

#include <QPainter>
#include <QTransform>

namespace gondar::danfe {

// Draws the page in its own units (1/96 inch); the painter's transform must map units onto the device, as
// TransformacaoParaDispositivo does for a page at its true size.
void PintarPagina(QPainter& painter, const Page& page);

// Units to device pixels at the device's resolution.
QTransform TransformacaoParaDispositivo(const QPaintDevice& device);

// The page at its true size with its top-left corner at the device's origin (a QPrinter must be in full-page mode,
// since the page carries its own margins).
void PintarPaginaNoDispositivo(QPainter& painter, const Page& page);

} // namespace gondar::danfe
