/*
 * Draws each vertical header section in the usual style, then adds a triangle on the row that is
 * current in the view owning the header.
 */
#include "app/ui/RecordIndicator.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace gondar::app {

RecordIndicator::RecordIndicator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    setSectionsClickable(false);
}

void RecordIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save(); // the style's section painting can leave an empty clip behind
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget());
    // A header whose parent is not an item view gets no pointer.
    if (!view || view->currentIndex().row() != logicalIndex) return;
    // A right-pointing triangle, centred in the section.
    const int half = std::min(rect.height() / 2 - 2, 4);
    // A section 20 pixels high gives half = min(8, 4) = 4, so the triangle runs from 2 left to 3
    // right of the centre.
    const QPoint centre = rect.center();
    const QPolygon arrow({QPoint(centre.x() - half / 2, centre.y() - half),
                          QPoint(centre.x() - half / 2, centre.y() + half),
                          QPoint(centre.x() + half / 2 + 1, centre.y())});
    painter->save();
    painter->setClipRect(rect);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::black);
    painter->setBrush(Qt::black);
    painter->drawPolygon(arrow);
    painter->restore();
}

} // namespace gondar::app
