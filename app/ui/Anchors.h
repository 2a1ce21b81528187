#pragma once
// Lets chosen controls take the room a window has beyond its designed size, as anchored controls do: a
// control anchored on both sides of an axis grows by the extra room, one anchored on the far side only
// (right or bottom) moves by it, any other keeps its designed place.
#include <QFlags>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace gondar::app {

class Anchors {
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Edges, Edge)

    // Remembers the control's present geometry as its designed one; anchoring it again changes only its edges.
    void anchor(QWidget* control, Edges edges);
    // Places every anchored control for `extra` room beyond the designed size (negative parts count as 0).
    void apply(QSize extra) const;

private:
    struct Anchored {
        QPointer<QWidget> control;
        QRect designed;
        Edges edges;
    };
    std::vector<Anchored> anchored_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors::Edges)

} // namespace gondar::app
