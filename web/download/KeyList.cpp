#include "web/download/KeyList.h"

#include "nfe/key/AccessKey.h"
#include "web/text/WebText.h"

#include <algorithm>

namespace gondar::web {
namespace {

constexpr const char* kKeyBox = "cbbChaves";
constexpr std::size_t kKeyLength = 44;

} // namespace

bool hasValidCheckDigit(const std::string& key) { return nfe::isValidAccessKey(key); }

void KeyList::cbbChavesChange() {
    if (characterCount(view_.text(kKeyBox)) >= kKeyLength) add();
}

void KeyList::clear() {
    view_.setItems(kKeyBox, {});
}

void KeyList::add() {
    if (adding_) return;
    adding_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{adding_};

    // A key keeps its upper-case letters: an alphanumeric CNPJ puts them in characters 7-18.
    const std::string digits = nfe::accessKeyIn(view_.text(kKeyBox));
    auto items = view_.items(kKeyBox);
    if (std::find(items.begin(), items.end(), digits) != items.end()) {
        view_.log("Já existe: " + digits);
        return;
    }
    items.push_back(digits);
    view_.setItems(kKeyBox, items);
    view_.log("Chave Add: " + digits);
    if (digits.size() == kKeyLength && !hasValidCheckDigit(digits))
        view_.log("Aviso: o dígito verificador da chave " + digits + " não confere; confira a chave antes de baixar.");
    view_.setText(kKeyBox, "");
}

} // namespace gondar::web
