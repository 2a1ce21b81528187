/*
 * Paints an etched frame from a dark rectangle and a light copy, then clears a gap for the title.
 */
#include "app/ui/GroupBox.h"

#include <QPainter>

namespace gondar::app {
namespace {

constexpr int kTitleIndent = 8;
constexpr int kTitlePadding = 2;

} // namespace

QRect GroupBox::titleRect() const {
    const QFontMetrics metrics(font());
    return {kTitleIndent, 0, metrics.horizontalAdvance(title()) + 2 * kTitlePadding, metrics.height()};
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect title = titleRect();
    // A 14-pixel-high title puts the top line at y = 7. The 2 pixels off the right and bottom
    // leave room for the shifted copy.
    const QRect frame = rect().adjusted(0, title.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    // An empty title measures only its padding, 4 pixels, so the line stays unbroken.
    if (title.width() <= 2 * kTitlePadding) return;
    painter.fillRect(title, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, this->title());
}

} // namespace gondar::app
