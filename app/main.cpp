/*
 * The Qt application object must exist before runGondar, whose result becomes the exit code.
 */
#include "app/ui/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return gondar::app::runGondar(application);
}
