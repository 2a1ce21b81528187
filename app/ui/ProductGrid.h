#pragma once
// The product grid (DBGrid1): read-only cells over the listing, rows painted alternately, the focused cell
// highlighted, and the current row kept in step with the listing's.
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

namespace gondar::app {

class ProductGrid : public QTableView {
    Q_OBJECT
public:
    explicit ProductGrid(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    // Makes `row` current in the grid without reporting it back as a move of the user's.
    void showCurrentRow(int row);
    // While on, the current row is selected and drawn highlighted whether or not the grid has the focus.
    void setCurrentRowMarked(bool marked);
    // Hides the column of that name, also in every listing opened later, until it is shown again.
    void setColumnNameHidden(const QString& name, bool hidden);

signals:
    void rowChosen(int row);                  // the user made another row current
    void titleClicked(const QString& column); // a click on a column title

private:
    void sizeColumns();
    void applyHiddenColumns();
    void markCurrentRow();
    QSet<QString> hiddenColumns_;
    bool syncing_ = false;
    bool marked_ = false;
};

class GridCellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

inline const QColor kOddRowColor(78, 213, 123);
inline const QColor kFocusCellColor(194, 93, 101);
// The current row while counting by scanner: dark, with white text, unlike either row colour.
inline const QColor kMarkedRowColor(0, 0, 128);
// The rows of an invoice found cancelled at import, unlike any other row; the legend beside the filters says so.
inline const QColor kCancelledRowColor(255, 170, 0);
// Windows' default colour of an active window caption, which the even rows take.
inline const QColor kEvenRowColor(153, 180, 209);

} // namespace gondar::app
