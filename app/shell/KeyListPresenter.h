#pragma once
// The key list of cbbChaves: keys typed or pasted into the box join its items once, and the box empties.
#include "app/shell/View.h"

namespace gondar::app {

class KeyListPresenter {
public:
    explicit KeyListPresenter(app::View& view) : view_(view) {}

    // cbbChaves change: adds the typed key once the box's text reaches 44 characters.
    void keyTextChanged();
    // Enter in cbbChaves: adds whatever key the text holds.
    void keyEntered() { add(); }
    // btnClear: empties the list.
    void clear();

private:
    void add();

    app::View& view_;
    bool adding_ = false; // emptying the box changes its text again
};

} // namespace gondar::app
