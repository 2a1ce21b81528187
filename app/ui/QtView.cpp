#include "app/ui/QtView.h"

#include "app/ui/FileDialogs.h"
#include "app/ui/RadioGroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QUrl>

namespace gondar::app {
namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string s(const QString& text) {
    return text.toStdString();
}

QString applicationTitle() {
    return QApplication::applicationName();
}

} // namespace

QString dialogFilter(std::string_view pipeSeparated) {
    const QStringList parts = q(pipeSeparated).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(';').join(' ');
        // The platform dialog reads the patterns from the parentheses; add them when the caption has none.
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters.join(";;");
}

QWidget* QtView::find(std::string_view control) const {
    if (auto* widget = root_->findChild<QWidget*>(q(control))) return widget;
    throw std::logic_error("no control named " + std::string(control));
}

std::string QtView::text(std::string_view control) const {
    QWidget* w = find(control);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return s(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(w)) return s(combo->currentText());
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return s(memo->toPlainText());
    if (auto* label = qobject_cast<QLabel*>(w)) return s(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return s(button->text());
    return s(w->windowTitle());
}

void QtView::setText(std::string_view control, std::string_view text) {
    QWidget* w = find(control);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(q(text));
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentText(q(text));
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->setPlainText(q(text));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(q(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(q(text));
    else
        w->setWindowTitle(q(text));
}

bool QtView::isChecked(std::string_view control) const {
    auto* button = qobject_cast<QAbstractButton*>(find(control));
    return button && button->isChecked();
}

void QtView::setChecked(std::string_view control, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(find(control))) button->setChecked(checked);
}

int QtView::selectedIndex(std::string_view control) const {
    auto* group = qobject_cast<RadioGroup*>(find(control));
    return group ? group->selectedIndex() : -1;
}

void QtView::setVisible(std::string_view control, bool visible) {
    find(control)->setVisible(visible);
}

void QtView::setFontColor(std::string_view control, store::Rgb color) {
    QWidget* w = find(control);
    QPalette palette = w->palette();
    const QColor qColor(color.red, color.green, color.blue);
    palette.setColor(QPalette::WindowText, qColor);
    palette.setColor(QPalette::Text, qColor);
    w->setPalette(palette);
}

std::vector<std::string> QtView::items(std::string_view control) const {
    std::vector<std::string> out;
    if (auto* combo = qobject_cast<QComboBox*>(find(control)))
        for (int i = 0; i < combo->count(); ++i)
            out.push_back(s(combo->itemText(i)));
    return out;
}

void QtView::setItems(std::string_view control, const std::vector<std::string>& items) {
    auto* combo = qobject_cast<QComboBox*>(find(control));
    if (!combo) return;
    const QString typed = combo->currentText(); // the text box of a drop-down keeps what was typed
    combo->clear();
    for (const auto& item : items)
        combo->addItem(q(item));
    combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

void QtView::setWindowEnabled(bool enabled) {
    root_->window()->setEnabled(enabled);
}

void QtView::setWaitCursor(bool waiting) {
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtView::information(std::string_view message) {
    QMessageBox::information(root_->window(), applicationTitle(), q(message));
}

store::Answer QtView::ask(std::string_view message, store::Question question) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (question == store::Question::YesNoCancel) buttons |= QMessageBox::Cancel;
    const auto pressed = QMessageBox::question(root_->window(), applicationTitle(), q(message), buttons);
    if (pressed == QMessageBox::Yes) return store::Answer::Yes;
    if (pressed == QMessageBox::No) return store::Answer::No;
    return store::Answer::Cancel;
}

std::string QtView::input(std::string_view caption, std::string_view prompt, std::string_view defaultText) {
    bool accepted = false;
    const QString typed =
        QInputDialog::getText(root_->window(), q(caption), q(prompt), QLineEdit::Normal, q(defaultText), &accepted);
    return accepted ? s(typed) : std::string(defaultText);
}

void QtView::showError(std::string_view message) {
    QMessageBox::critical(root_->window(), applicationTitle(), q(message));
}

std::optional<std::vector<std::string>> QtView::openFiles(const store::OpenFileRequest& request) {
    const QStringList files = chooseFilesToOpen(root_->window(), q(request.title), q(request.folder),
                                                dialogFilter(request.filter), request.multiple);
    if (files.isEmpty()) return std::nullopt;
    std::vector<std::string> chosen;
    for (const QString& file : files)
        chosen.push_back(s(file));
    return chosen;
}

std::optional<std::string> QtView::saveFile(const store::SaveFileRequest& request) {
    const QString start =
        q(request.folder).isEmpty() ? q(request.fileName) : q(request.folder) + "/" + q(request.fileName);
    const QString file = chooseFileToSave(root_->window(), QString(), start, dialogFilter(request.filter));
    if (file.isEmpty()) return std::nullopt;
    return s(file);
}

void QtView::openUrl(std::string_view url) {
    QDesktopServices::openUrl(QUrl(q(url)));
}

void QtView::log(std::string_view line) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(find("Memo1"))) memo->appendPlainText(q(line));
}

void QtView::clearLog() {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(find("Memo1"))) memo->clear();
}

void QtView::processMessages() {
    QCoreApplication::processEvents();
}

} // namespace gondar::app
