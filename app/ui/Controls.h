#pragma once
// Small builders for the form's controls: each gets its form name as object name, a position in pixels
// and, where the form sets them, a hint, a font size, weight and colour.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QToolButton>

namespace gondar::app {

struct Look {
    Look(int size = 0, bool isBold = false, QColor textColor = {}) : pointSize(size), bold(isBold), color(textColor) {}
    int pointSize; // 0: the window's default font
    bool bold;
    QColor color; // invalid: the default colour
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect at, const QString& hint = {});
QToolButton* makeFlatButton(QWidget* parent, const char* name, const QString& caption, QRect at);
QLineEdit* makeEdit(QWidget* parent, const char* name, QRect at, const Look& look = {});
QComboBox* makeDropDown(QWidget* parent, const char* name, QRect at, const Look& look = {});
QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, QRect at, const Look& look = {});
QLabel* makeLabel(QWidget* parent, const QString& text, QRect at, const Look& look = {}, const char* name = nullptr);
// The label that names a field, beside it on the field's parent; the field is its buddy.
QLabel* makeLabelFor(QWidget* field, const QString& text, QRect at, const Look& look = {});
// A group box whose title sits on its frame (see GroupBox); its controls start about 16 pixels down.
QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, QRect at);
// A multi-line text box; Tab leaves it (Enter never reaches it, see EnterAsTab).
QPlainTextEdit* makeMemo(QWidget* parent, const char* name, QRect at, const Look& look = {});
// A masked edit: `mask` in the platform's syntax (literals kept in the text, blank character after ';').
QLineEdit* makeMaskedEdit(QWidget* parent, const char* name, const QString& mask, const QString& text, QRect at,
                          const Look& look = {});

void applyLook(QWidget* widget, const Look& look);

} // namespace gondar::app
