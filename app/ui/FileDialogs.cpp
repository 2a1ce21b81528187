#include "app/ui/FileDialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

namespace gondar::app {
namespace {

// Icons and kinds from the directory entry alone, never from the file's contents.
class EntryKindIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override {
        return QApplication::style()->standardIcon(type == Folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return "Pasta";
        return info.suffix().isEmpty() ? "Arquivo" : "Arquivo " + info.suffix().toUpper();
    }
};

// The extensions a filter such as "Planilha (*.csv *.txt)" names, ".csv" and ".txt"; none for "*" or "*.*".
QStringList extensionsOf(const QString& filter) {
    const qsizetype open = filter.lastIndexOf('(');
    const qsizetype close = filter.lastIndexOf(')');
    const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    QStringList extensions;
    for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts))
        if (pattern.startsWith("*.") && pattern.indexOf('*', 1) < 0 && !pattern.contains('?'))
            extensions << pattern.mid(1);
    return extensions;
}

QStringList runDialog(QFileDialog& dialog) {
    EntryKindIcons icons;
    // Qt's own dialog: it matches "*.XML" without regard to case, as people expect of these names (some native
    // dialogs of this platform would hide "nota.xml"), and it takes the icon provider above.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&icons);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return accepted ? dialog.selectedFiles() : QStringList();
}

} // namespace

QStringList chooseFilesToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                              bool multiple) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    return runDialog(dialog);
}

QString withChosenExtension(const QString& file, const QString& chosenFilter, const QString& filters) {
    // A name that already says one of the offered kinds keeps it: the person chose it by typing.
    for (const QString& offered : filters.split(";;"))
        for (const QString& extension : extensionsOf(offered))
            if (file.endsWith(extension, Qt::CaseInsensitive)) return file;
    const QStringList chosen = extensionsOf(chosenFilter);
    return chosen.isEmpty() ? file : file + chosen.front();
}

QString chooseFileToSave(QWidget* parent, const QString& title, const QString& start, const QString& filter) {
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the chosen kind's extension itself too, so its question before overwriting asks about the
    // file that is really written.
    const auto followFilter = [&dialog](const QString& chosenFilter) {
        const QStringList extensions = extensionsOf(chosenFilter);
        dialog.setDefaultSuffix(extensions.isEmpty() ? QString() : extensions.front().mid(1));
    };
    followFilter(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    const QStringList chosen = runDialog(dialog);
    return chosen.isEmpty() ? QString() : withChosenExtension(chosen.front(), dialog.selectedNameFilter(), filter);
}

} // namespace gondar::app
