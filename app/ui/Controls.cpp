/*
 * Factory functions that create a widget under a parent, name it, place it and give it a look, so
 * that form code can state each control in one call. The parent given to a factory owns the new
 * widget, as usual in Qt; the returned pointer is for further setup. Creation goes through place,
 * and fonts and colours through applyLook.
 */
#include "app/ui/Controls.h"

#include "app/ui/GroupBox.h"

namespace gondar::app {
namespace {

// Returns the pointer with its own type, so callers can go on with members of that widget class. A
// null name leaves the object name empty.
template <class W> W* place(W* widget, const char* name, QRect at) {
    if (name) widget->setObjectName(name);
    widget->setGeometry(at);
    return widget;
}

} // namespace

void applyLook(QWidget* widget, const Look& look) {
    QFont font = widget->font();
    // Size 0 keeps the current size, but bold is set either way: a look without bold also clears a
    // bold font.
    if (look.pointSize) font.setPointSize(look.pointSize);
    font.setBold(look.bold);
    widget->setFont(font);
    if (look.color.isValid()) {
        QPalette palette = widget->palette();
        // Widgets draw their text with different roles: labels use WindowText, edits and memos
        // Text, buttons ButtonText. Setting all three lets one look serve them all.
        palette.setColor(QPalette::WindowText, look.color);
        palette.setColor(QPalette::Text, look.color);
        palette.setColor(QPalette::ButtonText, look.color);
        widget->setPalette(palette);
    }
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect at, const QString& hint) {
    auto* button = place(new QPushButton(caption, parent), name, at);
    button->setToolTip(hint);
    return button;
}

QToolButton* makeFlatButton(QWidget* parent, const char* name, const QString& caption, QRect at) {
    auto* button = place(new QToolButton(parent), name, at);
    button->setText(caption);
    button->setFocusPolicy(Qt::NoFocus); // flat buttons take no focus
    // Drawn raised, not only under the mouse: a bare caption in a group reads as a label, not as a command.
    button->setAutoRaise(false);
    return button;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, QRect at, const Look& look) {
    auto* edit = place(new QLineEdit(parent), name, at);
    applyLook(edit, look);
    return edit;
}

QComboBox* makeDropDown(QWidget* parent, const char* name, QRect at, const Look& look) {
    auto* combo = place(new QComboBox(parent), name, at);
    combo->setEditable(true);
    // Pressing Enter on typed text does not add it to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    applyLook(combo, look);
    return combo;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, QRect at, const Look& look) {
    auto* check = place(new QCheckBox(caption, parent), name, at);
    applyLook(check, look);
    return check;
}

QLabel* makeLabel(QWidget* parent, const QString& text, QRect at, const Look& look, const char* name) {
    auto* label = place(new QLabel(text, parent), name, at);
    applyLook(label, look);
    return label;
}

QLabel* makeLabelFor(QWidget* field, const QString& text, QRect at, const Look& look) {
    // The label becomes a sibling of the field, so its rectangle uses the same coordinates as the
    // field's, even inside a panel.
    auto* label = makeLabel(field->parentWidget(), text, at, look);
    label->setBuddy(field);
    return label;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, QRect at) {
    return place(new GroupBox(title, parent), name, at);
}

QPlainTextEdit* makeMemo(QWidget* parent, const char* name, QRect at, const Look& look) {
    auto* memo = place(new QPlainTextEdit(parent), name, at);
    // Tab moves on to the next control instead of typing a tab character.
    memo->setTabChangesFocus(true);
    applyLook(memo, look);
    return memo;
}

QLineEdit* makeMaskedEdit(QWidget* parent, const char* name, const QString& mask, const QString& text, QRect at,
                          const Look& look) {
    auto* edit = makeEdit(parent, name, at, look);
    // The mask is set before the text, so the text is fitted to it on entry.
    edit->setInputMask(mask);
    edit->setText(text);
    return edit;
}

} // namespace gondar::app
