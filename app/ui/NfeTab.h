#pragma once
#include "app/ui/Anchors.h"

#include <QWidget>

namespace gondar::app {

// Builds every control of the "NFe" page at its place in the 1344 x 729 form.
void buildNfeTab(QWidget* page);
// On a larger window the product grid and the log panel take the extra room; the controls below the grid move
// down with its bottom edge, the others keep their places.
Anchors anchorNfeTab(QWidget* page);

} // namespace gondar::app
