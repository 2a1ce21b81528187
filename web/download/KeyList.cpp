#include "web/download/KeyList.h"

#include "nfe/key/AccessKey.h"
#include "web/text/WebText.h"

#include <algorithm>

namespace gondar::web {
namespace {

constexpr const char* kKeyBox = "cbbChaves";
constexpr std::size_t kKeyLength = 44;

} // namespace

bool hasValidCheckDigit(const std::string& digits) {
    if (digits.size() != kKeyLength) return false;
    return nfe::accessKeyCheckDigit(std::string_view(digits).substr(0, kKeyLength - 1)) == digits.back() - '0';
}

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

    const std::string digits = ApenasNumerosStr(view_.text(kKeyBox));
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
