/*
 * Turns clicks on a row of tool buttons, and four keys, into one clicked signal that names the
 * action. It changes no data itself; whatever is connected to the signal does the work. The widget
 * holds the focus in place of its buttons and paints the focus frame.
 */
#include "app/ui/RecordNavigator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace gondar::app {
namespace {

struct ButtonFace {
    NavigatorButton button;
    const char* symbol;
    const char* hint;
};

// The buttons appear in the order of this table.
constexpr ButtonFace kFaces[] = {
    {NavigatorButton::First, "|\u25C0", "Primeiro registro"},  {NavigatorButton::Prior, "\u25C0", "Registro anterior"},
    {NavigatorButton::Next, "\u25B6", "Próximo registro"},     {NavigatorButton::Last, "\u25B6|", "Último registro"},
    {NavigatorButton::Insert, "+", "Inserir registro"},        {NavigatorButton::Delete, "\u2212", "Excluir registro"},
    {NavigatorButton::Edit, "\u25B2", "Editar registro"},      {NavigatorButton::Post, "\u2714", "Gravar alteração"},
    {NavigatorButton::Cancel, "\u2716", "Cancelar alteração"}, {NavigatorButton::Refresh, "\u27F3", "Atualizar dados"},
};

} // namespace

RecordNavigator::RecordNavigator(QWidget* parent) : QWidget(parent) {
    setObjectName("dbnDados");
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2); // room for the focus frame
    layout->setSpacing(1);
    for (const auto& face : kFaces) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(face.symbol));
        button->setToolTip(face.hint);
        // Buttons that refuse focus leave the navigator as the single Tab stop, and its key
        // handling depends on that.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The action is copied into the lambda because the loop's reference is gone when the click
        // comes.
        connect(button, &QToolButton::clicked, this, [this, b = face.button] { Q_EMIT clicked(b); });
        layout->addWidget(button);
    }
}

// Handled keys emit the same signal as the buttons; others go to the base class, which lets them
// pass on to the parent.
void RecordNavigator::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        return Q_EMIT clicked(NavigatorButton::Prior);
    case Qt::Key_Right:
        return Q_EMIT clicked(NavigatorButton::Next);
    case Qt::Key_Home:
        return Q_EMIT clicked(NavigatorButton::First);
    case Qt::Key_End:
        return Q_EMIT clicked(NavigatorButton::Last);
    default:
        QWidget::keyPressEvent(event);
    }
}

void RecordNavigator::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // A one-pixel outline covers one pixel more than its rectangle's size, so a width of 100 is
    // drawn as 99 to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void RecordNavigator::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The frame depends on the focus, so gaining or losing it asks for a repaint.
    update();
}

void RecordNavigator::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace gondar::app
