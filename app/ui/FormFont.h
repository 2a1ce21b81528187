#pragma once
#include <QFont>

namespace gondar::app {

// The form's font: Tahoma at 11 pixels (8 points on the form's 96-dpi screen). Where Tahoma is missing,
// Liberation Sans stands in at the same size, so the controls keep the room the form gives them.
QFont formFont();

} // namespace gondar::app
