#pragma once
// The program's file dialogs. They show files by name and kind only: Qt's default icon provider opens a file
// to guess its type from its first bytes, and a descriptor of xml.db closed in this process would drop every
// lock the process holds on the database.
#include <QString>
#include <QStringList>

class QWidget;

namespace gondar::app {

// The chosen existing files; empty when cancelled.
QStringList chooseFilesToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                              bool multiple);

// The chosen file name; empty when cancelled.
QString chooseFileToSave(QWidget* parent, const QString& title, const QString& start, const QString& filter);

} // namespace gondar::app
