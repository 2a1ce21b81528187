#include "app/ui/RecordNavigator.h"

#include <QHBoxLayout>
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
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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

} // namespace gondar::app
