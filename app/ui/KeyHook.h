#pragma once
// Takes one standard key (such as Undo) away from a widget while an action says it handled it.
#include <QKeyEvent>
#include <QKeySequence>
#include <QObject>
#include <functional>

namespace gondar::app {

class KeyHook : public QObject {
public:
    static void on(QObject* target, QKeySequence::StandardKey key, std::function<bool()> action) {
        target->installEventFilter(new KeyHook(target, key, std::move(action)));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (!key || !static_cast<QKeyEvent*>(event)->matches(key_)) return false;
        // The override only claims the key, so that it comes as a key press and runs once.
        if (event->type() == QEvent::ShortcutOverride) return false;
        return action_();
    }

private:
    KeyHook(QObject* parent, QKeySequence::StandardKey key, std::function<bool()> action)
        : QObject(parent), key_(key), action_(std::move(action)) {}
    QKeySequence::StandardKey key_;
    std::function<bool()> action_;
};

} // namespace gondar::app
