#include "app/ui/FieldBinding.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace gondar::app {

FieldBinding::FieldBinding(store::ProductListing& listing, std::string field, QLineEdit* edit)
    : QObject(edit), listing_(listing), field_(std::move(field)), edit_(edit) {
    listing_.addObserver(this);
    if (!edit_->isReadOnly()) connect(edit_, &QLineEdit::textEdited, this, &FieldBinding::typed);
    refresh();
}

FieldBinding::FieldBinding(store::ProductListing& listing, std::string field, QCheckBox* check)
    : QObject(check), listing_(listing), field_(std::move(field)), check_(check) {
    listing_.addObserver(this);
    // Read-only: it shows the flag and takes the focus in its turn, but neither mouse nor keys set it.
    check_->setAttribute(Qt::WA_TransparentForMouseEvents);
    check_->setFocusPolicy(Qt::TabFocus);
    check_->installEventFilter(this);
    refresh();
}

FieldBinding::~FieldBinding() {
    listing_.removeObserver(this);
}

void FieldBinding::refresh() {
    if (typing_) return; // the edit already shows what is being typed, with the cursor where the user left it
    const QString text = QString::fromStdString(listing_.fieldText(field_));
    if (edit_ && edit_->text() != text) { // unchanged text keeps the cursor where it is
        edit_->setText(text);
        edit_->setCursorPosition(0); // a long name shows its start, by which goods are told apart
    }
    if (check_) check_->setChecked(text == "True");
}

bool FieldBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched != check_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Select; // the keys that would toggle the check box
}

void FieldBinding::listingChanged(Change, int) {
    refresh();
}

void FieldBinding::typed(const QString& text) {
    if (!listing_.isOpen()) return;
    try {
        const QScopedValueRollback typing(typing_, true);
        listing_.setFieldText(field_, text.toStdString());
    } catch (const std::exception&) {
        refresh(); // the field is not in this listing
    }
}

} // namespace gondar::app
