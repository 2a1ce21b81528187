/*
 * Resizes and moves registered controls with their window. Every placement starts from the stored
 * designed geometry, so repeated calls to apply do not add up.
 */
#include "app/ui/Anchors.h"

#include <QWidget>
#include <algorithm>

namespace gondar::app {

void Anchors::anchor(QWidget* control, Edges edges) {
    for (auto& entry : anchored_)
        if (entry.control == control) {
            entry.edges = edges;
            return;
        }
    anchored_.push_back({control, control->geometry(), edges});
}

void Anchors::apply(QSize extra) const {
    const int dx = std::max(extra.width(), 0);
    const int dy = std::max(extra.height(), 0);
    for (const auto& [control, designed, edges] : anchored_) {
        // The QPointer turns null when its widget is destroyed; such entries are skipped.
        if (!control) continue;
        QRect place = designed;
        // With dx 50, a control designed at x 10 and 100 wide becomes 150 wide when anchored Left
        // and Right, or moves to x 60 when anchored Right only.
        if (edges & Right) {
            if (edges & Left)
                place.setWidth(designed.width() + dx);
            else
                place.translate(dx, 0);
        }
        if (edges & Bottom) {
            if (edges & Top)
                place.setHeight(designed.height() + dy);
            else
                place.translate(0, dy);
        }
        control->setGeometry(place);
    }
}

} // namespace gondar::app
