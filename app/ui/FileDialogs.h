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

// The chosen file name; empty when cancelled. A name without the extension of one of the filters gets the
// extension of the filter chosen in the dialog ("relatorio" under "CSV (*.csv)" is saved as relatorio.csv).
QString chooseFileToSave(QWidget* parent, const QString& title, const QString& start, const QString& filter);

// `file` as the save dialog returns it under the chosen one of `filters` (Qt's ";;"-separated form).
QString withChosenExtension(const QString& file, const QString& chosenFilter, const QString& filters);

} // namespace gondar::app
