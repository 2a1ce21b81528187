/*
 * Builds a font sized in pixels, which the logical DPI doesn't change.
 */
#include "app/ui/FormFont.h"

namespace gondar::app {

QFont formFont() {
    QFont::insertSubstitution("Tahoma", "Liberation Sans");
    QFont font("Tahoma");
    font.setPixelSize(11);
    return font;
}

} // namespace gondar::app
