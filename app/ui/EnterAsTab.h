#pragma once
// Enter never reaches a control of the window: it is swallowed and the focus moves on as Tab would.
// Controls that react to Enter register a handler, which runs first.
#include <QObject>
#include <QWidget>
#include <functional>
#include <map>

namespace gondar::app {

class EnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit EnterAsTab(QWidget* window);
    void onEnter(QWidget* control, std::function<void()> handler) { handlers_[control] = std::move(handler); }
    // While `keep` holds, Enter on `control` runs its handler and leaves the focus there (a scan field).
    void keepFocusOnEnter(QWidget* control, std::function<bool()> keep) { keepFocus_[control] = std::move(keep); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runHandlerOf(QWidget* widget);
    QWidget* window_;
    std::map<QWidget*, std::function<void()>> handlers_;
    std::map<QWidget*, std::function<bool()>> keepFocus_;
};

} // namespace gondar::app
