#pragma once
// The key list of cbbChaves: keys typed or pasted into the box are added once, by their digits.
#include "store/view/View.h"

namespace gondar::web {

class KeyList {
public:
    explicit KeyList(store::View& view) : view_(view) {}

    // cbbChavesChange: adds the typed key once the box's text reaches 44 characters.
    void cbbChavesChange();
    // cbbChavesKeyDown with Enter: adds whatever digits the text holds.
    void cbbChavesEnter() { add(); }
    // btnClear.
    void clear();

private:
    void add();

    store::View& view_;
    bool adding_ = false; // emptying the box changes its text again
};

// Whether a key of 44 characters (digits, and upper-case letters in its CNPJ) ends with the check digit of the
// 43 before it.
bool hasValidCheckDigit(const std::string& key);

} // namespace gondar::web
