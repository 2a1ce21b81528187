#pragma once
#include <QWidget>

namespace gondar::app {

// Builds every control of the "NFe" page at its place in the 1344 x 729 form.
void buildNfeTab(QWidget* page);

} // namespace gondar::app
