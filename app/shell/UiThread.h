#pragma once
#include <functional>

namespace gondar::app {

// Runs `work` on the UI thread and waits for it; at once when called there (or when there is no event loop).
void runOnUiThread(const std::function<void()>& work);

} // namespace gondar::app
