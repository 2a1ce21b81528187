#pragma once
// Calls a function when one kind of event reaches one widget (for the events Qt has no signal for).
#include <QEvent>
#include <QObject>
#include <functional>

namespace gondar::app {

class EventHook : public QObject {
public:
    static void on(QObject* target, QEvent::Type type, std::function<void()> action) {
        target->installEventFilter(new EventHook(target, type, std::move(action)));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) action_();
        return false;
    }

private:
    EventHook(QObject* parent, QEvent::Type type, std::function<void()> action)
        : QObject(parent), type_(type), action_(std::move(action)) {}
    QEvent::Type type_;
    std::function<void()> action_;
};

} // namespace gondar::app
