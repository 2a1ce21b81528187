#pragma once
#include <QDateEdit>

namespace gondar::app {

// A date picker that Tab leaves at once, like the other controls, instead of stepping through its
// day, month and year sections first.
class DatePicker : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace gondar::app
