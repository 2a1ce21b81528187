/*
 * Checks that a named form control exists and suits what the caller wants to do with it.
 * requireControl finds the kind in kFormControls, then asks accepts whether that kind allows the
 * use. Either failure throws std::logic_error with a message naming the control.
 */
#include "store/view/FormControls.h"

#include <stdexcept>
#include <string>

namespace gondar::store {
namespace {

// Shared by the Text and FontColor rules of accepts, so a kind added here gains both uses.
bool isTextBox(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::MaskedEdit:
    case ControlKind::DataEdit:
        return true;
    default:
        return false;
    }
}

// How the refusal names what the operation needed, e.g. "O controle lbSaldo não é uma caixa de seleção".
const char* neededKind(ControlUse use) {
    switch (use) {
    case ControlUse::Text:
        return "um campo, lista, memo, rótulo ou botão com texto";
    case ControlUse::Check:
        return "uma caixa de seleção";
    case ControlUse::Selection:
        return "um grupo de opções";
    case ControlUse::FontColor:
        return "um campo ou rótulo com cor de fonte";
    case ControlUse::Items:
        return "uma lista suspensa";
    // accepts allows Visibility for every kind, so requireControl never needs this wording; the
    // case falls to the general text below.
    case ControlUse::Visibility:
        break;
    }
    return "um controle";
}

} // namespace

std::optional<ControlKind> formControlKind(std::string_view name) {
    // Names must match exactly, case included, and the first match wins.
    for (const auto& control : kFormControls)
        if (control.name == name) return control.kind;
    return std::nullopt;
}

bool accepts(ControlKind kind, ControlUse use) {
    switch (use) {
    case ControlUse::Visibility:
        return true;
    case ControlUse::Text:
        return isTextBox(kind) || kind == ControlKind::DropDown || kind == ControlKind::Memo ||
               kind == ControlKind::DataMemo || kind == ControlKind::Label || kind == ControlKind::Button ||
               kind == ControlKind::FlatButton;
    case ControlUse::Check:
        return kind == ControlKind::CheckBox || kind == ControlKind::DataCheckBox;
    case ControlUse::Selection:
        return kind == ControlKind::RadioGroup;
    case ControlUse::FontColor:
        // Narrower than Text: a Button passes for Text but is refused here.
        return isTextBox(kind) || kind == ControlKind::Label;
    case ControlUse::Items:
        return kind == ControlKind::DropDown;
    }
    // Reached only by a value outside the cases above, which is refused.
    return false;
}

ControlKind requireControl(std::string_view name, ControlUse use) {
    const auto kind = formControlKind(name);
    // An unknown name is refused first, since the next line reads the kind.
    if (!kind) throw std::logic_error("O formulário não tem o controle " + std::string(name));
    if (!accepts(*kind, use)) throw std::logic_error("O controle " + std::string(name) + " não é " + neededKind(use));
    return *kind;
}

} // namespace gondar::store
