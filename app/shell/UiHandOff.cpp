#include "app/shell/UiHandOff.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

namespace gondar::app {

UiHandOff::UiHandOff() : state_(std::make_shared<State>()), context_(new QObject) {}

UiHandOff::~UiHandOff() {
    stop();
    // Deleted by the event loop, never from inside work it is running (a modal preview runs in such work).
    context_->deleteLater();
}

bool UiHandOff::run(std::function<void()> work) {
    if (!QCoreApplication::instance() || QThread::currentThread() == context_->thread()) {
        work();
        return !stopped();
    }
    const std::shared_ptr<State> state = state_;
    std::uint64_t ticket;
    {
        std::lock_guard lock(state->mutex);
        if (state->stopped) return false;
        ticket = ++state->handed;
    }
    QMetaObject::invokeMethod(
        context_,
        [state, ticket, work = std::move(work)] {
            {
                std::lock_guard lock(state->mutex);
                if (state->stopped) return;
            }
            try {
                work();
            } catch (...) {
                // Nothing may leave a queued call into Qt's event loop, which would end the program; the work
                // reports its own failures, and the worker only needs to know that it ran.
            }
            std::lock_guard lock(state->mutex);
            state->done = ticket;
            state->changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&] { return state->stopped || state->done >= ticket; });
    return state->done >= ticket;
}

void UiHandOff::stop() {
    std::lock_guard lock(state_->mutex);
    state_->stopped = true;
    state_->changed.notify_all();
}

bool UiHandOff::stopped() const {
    std::lock_guard lock(state_->mutex);
    return state_->stopped;
}

void UiHandOff::restart() {
    // A fresh state, so work still queued from a stopped batch stays stopped.
    stop();
    state_ = std::make_shared<State>();
}

} // namespace gondar::app
