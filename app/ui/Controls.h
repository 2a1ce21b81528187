#pragma once
// Small builders for the form's controls: each gets its form name as object name, a position in pixels
// and, where the form sets them, a hint, a font size, weight and colour.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QToolButton>

namespace gondar::app {

struct Look {
    Look(int size = 0, bool isBold = false, QColor textColor = {}) : pointSize(size), bold(isBold), color(textColor) {}
    int pointSize; // 0: the window's default font
    bool bold;
    QColor color;  // invalid: the default colour
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect at, const QString& hint = {});
QToolButton* makeFlatButton(QWidget* parent, const char* name, const QString& caption, QRect at);
QLineEdit* makeEdit(QWidget* parent, const char* name, QRect at, const Look& look = {});
QComboBox* makeDropDown(QWidget* parent, const char* name, QRect at, const Look& look = {});
QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, QRect at, const Look& look = {});
QLabel* makeLabel(QWidget* parent, const QString& text, QRect at, const Look& look = {}, const char* name = nullptr);
QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, QRect at);

void applyLook(QWidget* widget, const Look& look);

} // namespace gondar::app
