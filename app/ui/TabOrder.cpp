#include "app/ui/TabOrder.h"

#include <stdexcept>
#include <string>

namespace gondar::app {
namespace {

// The widgets that stand in the focus chain for one control: itself, or its focusable parts.
QWidgetList focusStops(QWidget* control) {
    if (control->focusPolicy() != Qt::NoFocus) return {control};
    QWidgetList parts;
    for (QObject* child : control->children())
        if (auto* widget = qobject_cast<QWidget*>(child)) parts += focusStops(widget);
    return parts;
}

} // namespace

void setPageTabOrder(QWidget* page, std::initializer_list<const char*> names) {
    QWidget* previous = nullptr;
    for (const char* name : names) {
        auto* control = page->findChild<QWidget*>(name);
        if (!control)
            throw std::logic_error(std::string("O formulário não tem o controle ") + name + " da ordem de tabulação");
        for (QWidget* stop : focusStops(control)) {
            if (previous) QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

} // namespace gondar::app
