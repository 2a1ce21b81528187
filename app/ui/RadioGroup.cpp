/*
 * Builds one radio button per item and lets the button group keep the choice exclusive, adjusting
 * focus policies whenever it changes.
 */
#include "app/ui/RadioGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace gondar::app {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QFrame(parent), title_(title) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(10);
    auto* caption = new QLabel(title, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The item's position is its id, which makes checkedId the selected index.
        buttons_.addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    connect(&buttons_, &QButtonGroup::idToggled, this, [this] { keepTabOnTheChosenButton(); });
    keepTabOnTheChosenButton();
}

// An index without a button leaves the choice as it was, so this cannot clear it.
void RadioGroup::setSelectedIndex(int index) {
    if (auto* button = buttons_.button(index)) button->setChecked(true);
}

// While nothing is chosen every button accepts Tab; otherwise the group could not be reached by
// keyboard.
void RadioGroup::keepTabOnTheChosenButton() {
    const bool noneChosen = buttons_.checkedId() < 0;
    for (QAbstractButton* button : buttons_.buttons())
        button->setFocusPolicy(noneChosen || button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace gondar::app
