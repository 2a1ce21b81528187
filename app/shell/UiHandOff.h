#pragma once
// Hands work from a worker thread to the UI thread and waits for it, unless the hand-off is stopped first: a
// worker must never wait for a UI thread that has stopped taking work (a closing window joins its worker).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace gondar::app {

class UiHandOff {
public:
    UiHandOff(); // on the UI thread
    ~UiHandOff();
    UiHandOff(const UiHandOff&) = delete;
    UiHandOff& operator=(const UiHandOff&) = delete;

    // Worker: runs `work` on the UI thread and waits for it. False when stopped; the work then may not run.
    // On the UI thread itself, or without an event loop, the work runs at once.
    bool run(std::function<void()> work);

    // UI thread: wakes a waiting worker; work handed over but not started never runs.
    void stop();
    bool stopped() const;
    // UI thread: takes work again (a new batch).
    void restart();

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool stopped = false;
        std::uint64_t handed = 0, done = 0;
    };
    std::shared_ptr<State> state_;
    QObject* context_; // lives on the UI thread; pending work is posted to it
};

} // namespace gondar::app
