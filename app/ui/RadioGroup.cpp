#include "app/ui/RadioGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace gondar::app {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(new QLabel(title + ":", this));
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_.addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
}

void RadioGroup::setSelectedIndex(int index) {
    if (auto* button = buttons_.button(index)) button->setChecked(true);
}

} // namespace gondar::app
