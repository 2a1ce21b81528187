#include "app/ui/ScannerKeys.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace gondar::app {
namespace {

ScanBurst::Key kindOf(const QKeyEvent& key) {
    if (key.isAutoRepeat()) return ScanBurst::Key::Other;
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return ScanBurst::Key::Modifier;
    default:
        break;
    }
    const bool command = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return command ? ScanBurst::Key::Other : ScanBurst::Key::Enter;
    const QString text = key.text();
    // The group separator of a GS1 label, which a scanner types as Ctrl+], is part of the code.
    if (text == QString(QChar(0x1d))) return ScanBurst::Key::Character;
    if (!command && text.size() == 1 && text.front().isPrint()) return ScanBurst::Key::Character;
    return ScanBurst::Key::Other;
}

} // namespace

ScannerKeys::ScannerKeys(QWidget* window, std::function<bool()> active, std::function<void(const std::string&)> scanned)
    : QObject(window), window_(window), active_(std::move(active)), scanned_(std::move(scanned)) {
    giveUp_.setSingleShot(true);
    giveUp_.setInterval(burst_.holdLimit());
    connect(&giveUp_, &QTimer::timeout, this, [this] {
        burst_.giveUp();
        deliverHeld();
    });
    qApp->installEventFilter(this);
}

void ScannerKeys::setMaxGap(std::chrono::milliseconds maxGap) {
    burst_.setMaxGap(maxGap);
    giveUp_.setInterval(burst_.holdLimit());
}

bool ScannerKeys::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || event == delivering_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (!active_() && held_.empty())) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!press) { // a release goes after its press: a button pressed by hand is released again
        if (held_.empty()) return false;
        held_.push_back({QPointer<QObject>(widget), std::unique_ptr<QKeyEvent>(key->clone())});
        return true;
    }
    const auto verdict =
        burst_.press(active_() ? kindOf(*key) : ScanBurst::Key::Other, key->text().toStdString(), key->timestamp());
    if (verdict.deliverHeld) deliverHeld();
    switch (verdict.then) {
    case ScanBurst::Then::Pass:
        return false;
    case ScanBurst::Then::Hold:
        held_.push_back({QPointer<QObject>(widget), std::unique_ptr<QKeyEvent>(key->clone())});
        giveUp_.start();
        return true;
    case ScanBurst::Then::Scan:
        giveUp_.stop();
        for (const auto& held : held_) // which window the burst went to decides what it is
            if (auto* target = qobject_cast<QWidget*>(held.target.data()); target && target->window() != window_)
                widget = target;
        held_.clear();
        if (widget->window() != window_)
            QApplication::beep();
        else
            scanned_(verdict.code);
        return true;
    }
    return false;
}

// Each key goes to the control it was typed into, as a key event of its own, past this filter.
void ScannerKeys::deliverHeld() {
    giveUp_.stop();
    auto keys = std::move(held_);
    held_.clear();
    for (const auto& held : keys) {
        if (!held.target) continue; // the control is gone
        const QScopedValueRollback<const QEvent*> passing(delivering_, held.event.get());
        QCoreApplication::sendEvent(held.target, held.event.get());
    }
}

} // namespace gondar::app
