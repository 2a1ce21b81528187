#pragma once
// Fonts and PDF painting need a GUI application; the commands need no display.
#include <QGuiApplication>

#include <memory>

namespace gondar::cli {

// A GUI application on the offscreen platform unless told otherwise, or nothing when one exists already.
inline std::unique_ptr<QGuiApplication> guiApplication() {
    if (QCoreApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gondar-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace gondar::cli
