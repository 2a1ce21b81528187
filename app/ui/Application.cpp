#include "app/ui/Application.h"

#include "app/platform/ProgramFolder.h"
#include "app/platform/SignalCloser.h"
#include "app/shell/WorkspaceLocation.h"
#include "app/ui/FormFont.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtTranslations.h"
#include "app/ui/Screenshots.h"

#include "store/workspace/SharedStore.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>

namespace gondar::app {
namespace {

// The executable's folder, never the current directory; for an installed program the user's data folder, made
// here on the first start (the seed files follow when the window is built).
WorkspaceLocation locateWorkspace() {
    const std::filesystem::path programFolder(QCoreApplication::applicationDirPath().toStdU16String());
    const WorkspaceLocation location =
        chooseWorkspace({programFolder, platform::canCreateFilesIn(programFolder),
                         platform::isSystemProgramFolder(programFolder), platform::userDataFolder()});
    if (!location.besideProgram()) platform::makeOwnFolder(location.folder); // a failure shows at the seed files
    return location;
}

} // namespace

int runGondar(QApplication& application) {
    QApplication::setApplicationName("Gondar");
    QGuiApplication::setDesktopFileName("gondar"); // the menu entry an installed program came with, and its icon
    // The icon the package installed in the icon theme, else the portable folder's own.
    QApplication::setWindowIcon(
        QIcon::fromTheme("gondar", QIcon(QDir(QCoreApplication::applicationDirPath()).filePath("gondar.svg"))));
    QApplication::setFont(formFont());        // the boxes and dialogs share the form's font
    installQtTranslations(QLocale::system()); // "Sim", "Não", "Cancelar" on a Portuguese desktop
    const WorkspaceLocation location = locateWorkspace();
    const std::filesystem::path& workspace = location.folder;
    // A shared store that cannot be used stops the program here, before any count is typed into it.
    if (const auto failure = store::sharedStoreFailure(workspace / "Gondar.ini")) {
        QMessageBox::critical(nullptr, "Gondar", QString::fromStdString(*failure));
        return 1;
    }
    MainWindow window(location, QLocale::system());
    SignalCloser closer(&window);
    window.centreOnScreen();
    window.showMaximized();
    takeScreenshotsWhenAsked(window);
    return application.exec();
}

} // namespace gondar::app
