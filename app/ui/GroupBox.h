#pragma once
// A group box drawn the way the desktop draws one: an etched frame whose top line runs through the middle
// of the title. (The platform's own look puts the title above a frame that starts lower down.)
#include <QGroupBox>

namespace gondar::app {

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    // Where the title is written; the group's controls lie below it.
    QRect titleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace gondar::app
