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

QString chooseFileToSave(QWidget* parent, const QString& title, const QString& start, const QString& filter) {
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList chosen = runDialog(dialog);
    return chosen.isEmpty() ? QString() : chosen.front();
}

} // namespace gondar::app
