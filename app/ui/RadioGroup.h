#pragma once
// A titled row of exclusive choices, with the index of the chosen one. The title stands inline so the
// group fits a single strip of the form. Like a radio group of the desktop, it is one stop for Tab: the
// chosen button takes the focus, the arrow keys move the choice.
#include <QButtonGroup>
#include <QFrame>
#include <QStringList>

namespace gondar::app {

class RadioGroup : public QFrame {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    QString title() const { return title_; }
    int selectedIndex() const { return buttons_.checkedId(); }
    void setSelectedIndex(int index);

private:
    void keepTabOnTheChosenButton();

    QString title_;
    QButtonGroup buttons_;
};

} // namespace gondar::app
