#pragma once
// The record navigator (dbnDados): ten buttons that move through and edit the product listing. The
// navigator is one stop for Tab; while it has the focus the arrow keys, Home and End move the row.
#include "app/shell/NavigatorButton.h"

#include <QWidget>

namespace gondar::app {

class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    explicit RecordNavigator(QWidget* parent = nullptr);

signals:
    void clicked(gondar::app::NavigatorButton button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace gondar::app
