#pragma once
#include <QWidget>
#include <initializer_list>

namespace gondar::app {

// Makes Tab (and so Enter) move the focus through the named controls of a page in the given order.
// A control built of several focusable parts (a radio group) takes its place with all of its parts;
// labels and flat buttons are never named, hidden and disabled controls are skipped by Qt as Tab goes.
void setPageTabOrder(QWidget* page, std::initializer_list<const char*> names);

} // namespace gondar::app
