#pragma once
class QMainWindow;

namespace gondar::app {

// A developer's aid for looking at the form without a person at the screen: when the environment variable
// GONDAR_SCREENSHOT_DIR names a folder, the shown window saves one PNG of each tab page there
// (<page name>.png) and closes. With GONDAR_SCREENSHOT_PREVIEW set as well, it first runs the batch print of
// the staged files and saves the window while disabled (disabled.png) and the whole screen with the DANFe
// preview open (preview.png). Without the variable it does nothing.
void takeScreenshotsWhenAsked(QMainWindow& window);

} // namespace gondar::app
