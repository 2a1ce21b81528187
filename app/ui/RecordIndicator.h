#pragma once
// The grid's indicator column: a black pointer on the current row, shown whether or not the grid has the
// focus, so the row that a count or a button acts on stays in sight.
#include <QHeaderView>

namespace gondar::app {

class RecordIndicator : public QHeaderView {
    Q_OBJECT
public:
    explicit RecordIndicator(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace gondar::app
