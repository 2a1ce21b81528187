/*
 * A filter on the whole application catches Return and keypad Enter before the focused widget sees
 * them. The registered handler runs first, then the keep-focus check, and otherwise a Tab press is
 * posted.
 */
#include "app/ui/EnterAsTab.h"

#include <QApplication>
#include <QKeyEvent>

namespace gondar::app {

EnterAsTab::EnterAsTab(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_) return false; // dialogs keep their own Enter
    runHandlerOf(widget);
    if (const auto keep = keepFocus_.find(widget); keep != keepFocus_.end() && keep->second()) return true;
    // The handler may have moved the focus, so the Tab goes to whichever widget has it now.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window_)
        QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return true;
}

void EnterAsTab::runHandlerOf(QWidget* widget) {
    // A drop-down's text box or a grid's viewport answers for the control that owns it.
    for (QWidget* w = widget; w && w != window_; w = w->parentWidget()) {
        const auto it = handlers_.find(w);
        // The nearest registered ancestor wins, and the walk ends there, so one Enter runs one
        // handler.
        if (it != handlers_.end()) {
            it->second();
            return;
        }
    }
}

} // namespace gondar::app
