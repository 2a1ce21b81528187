#pragma once
// The record navigator (dbnDados): ten buttons that move through and edit the product listing.
#include "app/shell/NavigatorButton.h"

#include <QWidget>

namespace gondar::app {

class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    explicit RecordNavigator(QWidget* parent = nullptr);

signals:
    void clicked(gondar::app::NavigatorButton button);
};

} // namespace gondar::app
