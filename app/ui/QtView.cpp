/*
 * Carries out the operations' requests on real widgets: it looks a control up by object name under
 * the root, reads or changes it, and shows message boxes and file dialogs. Named controls pass
 * through the two-argument find, which consults requireControl before it searches and throws
 * logic_error for a missing widget or a wrong class. Text crosses this boundary as UTF-8 and is a
 * QString only inside. The view holds just the root pointer; all other state lives in the widgets.
 */
#include "app/ui/QtView.h"

#include "app/ui/FileDialogs.h"
#include "app/ui/ProductGrid.h"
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
#include <QTimer>
#include <QUrl>
#include <stdexcept>

namespace gondar::app {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string s(const QString& text) {
    return text.toStdString();
}

using Kind = app::ControlKind;
using Use = app::ControlUse;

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

// Searches all descendants of the root but not the root itself, so asking for the root's own name
// throws.
QWidget* QtView::find(std::string_view control) const {
    if (auto* widget = root_->findChild<QWidget*>(q(control))) return widget;
    throw std::logic_error("O formulário não tem o controle " + std::string(control));
}

// The name and use are checked before the widget search. Passing QWidget as W accepts every widget
// class, which suits uses such as visibility that many kinds share.
template <class W> W* QtView::find(std::string_view control, app::ControlUse use) const {
    app::requireControl(control, use);
    if (auto* widget = qobject_cast<W*>(find(control))) return widget;
    throw std::logic_error("O controle " + std::string(control) + " da janela não é do tipo esperado");
}

// The control's kind picks the widget class to read from. A kind without a case here is taken for
// a line edit, and find throws if the widget is something else; a new kind with another widget
// class needs a case here and in setText.
std::string QtView::text(std::string_view control) const {
    switch (app::requireControl(control, Use::Text)) {
    case Kind::DropDown:
        return s(find<QComboBox>(control, Use::Text)->currentText());
    case Kind::Memo:
    case Kind::DataMemo:
        return s(find<QPlainTextEdit>(control, Use::Text)->toPlainText());
    case Kind::Label:
        return s(find<QLabel>(control, Use::Text)->text());
    case Kind::Button:
    case Kind::FlatButton:
        return s(find<QAbstractButton>(control, Use::Text)->text());
    default:
        return s(find<QLineEdit>(control, Use::Text)->text());
    }
}

void QtView::setText(std::string_view control, std::string_view text) {
    switch (app::requireControl(control, Use::Text)) {
    case Kind::DropDown:
        // An editable drop-down takes any text; one that is not editable changes only when an item
        // matches.
        find<QComboBox>(control, Use::Text)->setCurrentText(q(text));
        break;
    case Kind::Memo:
    case Kind::DataMemo:
        find<QPlainTextEdit>(control, Use::Text)->setPlainText(q(text));
        break;
    case Kind::Label:
        find<QLabel>(control, Use::Text)->setText(q(text));
        break;
    case Kind::Button:
    case Kind::FlatButton:
        find<QAbstractButton>(control, Use::Text)->setText(q(text));
        break;
    default:
        find<QLineEdit>(control, Use::Text)->setText(q(text));
    }
}

bool QtView::isChecked(std::string_view control) const {
    return find<QAbstractButton>(control, Use::Check)->isChecked();
}

void QtView::setChecked(std::string_view control, bool checked) {
    find<QAbstractButton>(control, Use::Check)->setChecked(checked);
}

// Yields -1 while no choice is made.
int QtView::selectedIndex(std::string_view control) const {
    return find<RadioGroup>(control, Use::Selection)->selectedIndex();
}

// A field's caption goes and comes with it: a caption over nothing would name a value that is not there.
void QtView::setVisible(std::string_view control, bool visible) {
    QWidget* widget = find<QWidget>(control, Use::Visibility);
    widget->setVisible(visible);
    if (!widget->parentWidget()) return;
    // Only labels sharing the widget's direct parent are looked at, so a caption must sit in the
    // same container and have the field as its buddy.
    for (auto* label : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == widget) label->setVisible(visible);
}

void QtView::setFontColor(std::string_view control, app::Rgb color) {
    QWidget* w = find<QWidget>(control, Use::FontColor);
    QPalette palette = w->palette();
    const QColor qColor(color.red, color.green, color.blue);
    // Both roles are set because labels draw with WindowText while input fields draw with Text.
    palette.setColor(QPalette::WindowText, qColor);
    palette.setColor(QPalette::Text, qColor);
    w->setPalette(palette);
}

void QtView::setEnabled(std::string_view control, bool enabled) {
    find<QWidget>(control, Use::Enabled)->setEnabled(enabled);
}

void QtView::setColumnHidden(std::string_view grid, std::string_view column, bool hidden) {
    // Looked up as a plain QWidget first, so that another class of grid gets the message about
    // columns and not the general one about types.
    auto* product = qobject_cast<ProductGrid*>(find<QWidget>(grid, Use::Columns));
    if (!product) throw std::logic_error("A grade " + std::string(grid) + " não esconde colunas");
    product->setColumnNameHidden(q(column), hidden);
}

std::vector<std::string> QtView::items(std::string_view control) const {
    const auto* combo = find<QComboBox>(control, Use::Items);
    std::vector<std::string> out;
    for (int i = 0; i < combo->count(); ++i)
        out.push_back(s(combo->itemText(i)));
    return out;
}

void QtView::setItems(std::string_view control, const std::vector<std::string>& items) {
    auto* combo = find<QComboBox>(control, Use::Items);
    const QString typed = combo->currentText(); // the text box of a drop-down keeps what was typed
    combo->clear();
    for (const auto& item : items)
        combo->addItem(q(item));
    // Adding to an empty drop-down makes the first item current and puts its text in the box. With
    // "ab" typed and "abc" added, the box would read "abc"; clearing the index and then restoring
    // the text brings "ab" back.
    combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

void QtView::setWindowEnabled(bool enabled) {
    root_->window()->setEnabled(enabled);
}

// Override cursors form a stack, so each call with true needs one with false before the normal
// cursor returns.
void QtView::setWaitCursor(bool waiting) {
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtView::closeWindow() {
    root_->window()->close();
}

void QtView::information(std::string_view message) {
    QMessageBox::information(root_->window(), applicationTitle(), q(message));
}

// Cancel is offered only for YesNoCancel, and any result other than Yes or No is reported as
// Cancel.
app::Answer QtView::ask(std::string_view message, app::Question question) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (question == app::Question::YesNoCancel) buttons |= QMessageBox::Cancel;
    const auto pressed = QMessageBox::question(root_->window(), applicationTitle(), q(message), buttons);
    if (pressed == QMessageBox::Yes) return app::Answer::Yes;
    if (pressed == QMessageBox::No) return app::Answer::No;
    return app::Answer::Cancel;
}

// Cancelling gives the default text, the same result as accepting it unchanged; an accepted empty
// text comes back empty.
std::string QtView::input(std::string_view caption, std::string_view prompt, std::string_view defaultText) {
    bool accepted = false;
    const QString typed =
        QInputDialog::getText(root_->window(), q(caption), q(prompt), QLineEdit::Normal, q(defaultText), &accepted);
    return accepted ? s(typed) : std::string(defaultText);
}

void QtView::showError(std::string_view message) {
    QMessageBox::critical(root_->window(), applicationTitle(), q(message));
}

std::optional<std::vector<std::string>> QtView::openFiles(const app::OpenFileRequest& request) {
    const QStringList files = chooseFilesToOpen(root_->window(), q(request.title), q(request.folder),
                                                dialogFilter(request.filter), request.multiple);
    // Nothing chosen becomes nullopt, so a returned list has at least one file.
    if (files.isEmpty()) return std::nullopt;
    std::vector<std::string> chosen;
    for (const QString& file : files)
        chosen.push_back(s(file));
    return chosen;
}

std::optional<std::string> QtView::saveFile(const app::SaveFileRequest& request) {
    // Without a folder the name stands alone, since joining would put a "/" in front and point at
    // the root directory. Folder "notas" and name "a.txt" give "notas/a.txt".
    const QString start =
        q(request.folder).isEmpty() ? q(request.fileName) : q(request.folder) + "/" + q(request.fileName);
    const QString file = chooseFileToSave(root_->window(), QString(), start, dialogFilter(request.filter));
    if (file.isEmpty()) return std::nullopt;
    return s(file);
}

void QtView::openUrl(std::string_view url) {
    QDesktopServices::openUrl(QUrl(q(url)));
}

void QtView::rejectInput(std::string_view control) {
    QApplication::beep();
    auto* field = find<QWidget>(control, Use::Text);
    // Scans come fast: the look before the first flash is kept, so overlapping flashes all end on it.
    if (!field->property("normalStyle").isValid()) field->setProperty("normalStyle", field->styleSheet());
    const QString normal = field->property("normalStyle").toString();
    field->setStyleSheet(normal + "background-color: #ff6060;");
    // With the field as context, the callback is dropped if the field is destroyed within the 400
    // ms. Two rejections 100 ms apart both restore the same kept style, the first timer already
    // ending the colour.
    QTimer::singleShot(400, field, [field, normal] { field->setStyleSheet(normal); });
}

void QtView::log(std::string_view line) {
    find<QPlainTextEdit>("Memo1", Use::Text)->appendPlainText(q(line));
}

void QtView::clearLog() {
    find<QPlainTextEdit>("Memo1", Use::Text)->clear();
}

// Pending events run inside this call, so their handlers can re-enter the caller before it
// returns. A window disabled through setWindowEnabled takes no mouse or key input meanwhile.
void QtView::processMessages() {
    QCoreApplication::processEvents();
}

} // namespace gondar::app
