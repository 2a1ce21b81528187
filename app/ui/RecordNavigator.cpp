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

constexpr ButtonFace kFaces[] = {
    {NavigatorButton::First, "|\u25C0", "First record"}, {NavigatorButton::Prior, "\u25C0", "Prior record"},
    {NavigatorButton::Next, "\u25B6", "Next record"},    {NavigatorButton::Last, "\u25B6|", "Last record"},
    {NavigatorButton::Insert, "+", "Insert record"},     {NavigatorButton::Delete, "\u2212", "Delete record"},
    {NavigatorButton::Edit, "\u25B2", "Edit record"},    {NavigatorButton::Post, "\u2714", "Post edit"},
    {NavigatorButton::Cancel, "\u2716", "Cancel edit"},  {NavigatorButton::Refresh, "\u27F3", "Refresh data"},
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
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, b = face.button] { Q_EMIT clicked(b); });
        layout->addWidget(button);
    }
}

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
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void RecordNavigator::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void RecordNavigator::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace gondar::app
