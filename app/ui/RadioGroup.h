#pragma once
// A titled row of exclusive choices, with the index of the chosen one. The title stands inline so the
// group fits a single strip of the form.
#include <QButtonGroup>
#include <QStringList>
#include <QWidget>

namespace gondar::app {

class RadioGroup : public QWidget {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    int selectedIndex() const { return buttons_.checkedId(); }
    void setSelectedIndex(int index);

private:
    QButtonGroup buttons_;
};

} // namespace gondar::app
