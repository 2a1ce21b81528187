#pragma once
class QMainWindow;

namespace gondar::app {

// A developer's aid for looking at the form without a person at the screen: when the environment variable
// GONDAR_SCREENSHOT_DIR names a folder, the shown window saves one PNG of each tab page there
// (<page name>.png) and closes. Without the variable it does nothing.
void takeScreenshotsWhenAsked(QMainWindow& window);

} // namespace gondar::app
