// The key list of cbbChaves: when a typed key is added, as what, what the log says, and what stays typed.
#include "app/shell/KeyListPresenter.h"
#include "CaseNames.h"
#include "WebPresenterFixture.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

enum class Event { Change, Enter };

// One row of the table: the list and typed text beforehand, the event, then the expected list, log
// and remaining text. The about text also names the test.
struct KeyCase {
    const char* about;
    std::vector<std::string> before;
    std::string typed;
    Event event;
    std::vector<std::string> after;
    std::vector<std::string> logged;
    std::string textAfter;
};

// One character short of the length at which a change adds the key.
const std::string k43 = kKey.substr(0, 43);
// A key from an issuer with an alphanumeric CNPJ (check digit worked out in tests/nfe/AlphanumericCnpjTest.cpp).
const std::string kLettersKey = "35180812ABC34501DE35550010000476491552806940";
// Blanks and dots mixed: 54 characters that hold the 44 digits of kKey.
const std::string dotted = "4221 1275.2775.2500.0178.5500.3000.0276.7713.6821.2013";

// A change acts only from 44 characters on, counted in the raw text: 40 dots and "1234" reach 44,
// so the key "1234" is added. Enter acts at any length. The box is emptied after an addition but
// keeps a key already listed, and a wrong check digit only adds a warning.
const KeyCase kKeyCases[] = {
    {"43 characters wait", {}, k43, Event::Change, {}, {}, k43},
    {"44 digits are added and the box emptied", {}, kKey, Event::Change, {kKey}, {"Chave Add: " + kKey}, ""},
    {"blanks and dots leave only the digits", {"1"}, dotted, Event::Change, {"1", kKey}, {"Chave Add: " + kKey}, ""},
    {"44 characters of which few are digits",
     {},
     std::string(40, '.') + "1234",
     Event::Change,
     {"1234"},
     {"Chave Add: 1234"},
     ""},
    {"Enter adds a short key", {}, "12-34", Event::Enter, {"1234"}, {"Chave Add: 1234"}, ""},
    {"Enter without digits adds an empty key", {}, "abc", Event::Enter, {""}, {"Chave Add: "}, ""},
    {"an alphanumeric key keeps its letters",
     {},
     "NFe 3518 0812 ABC3 4501 DE35 5500 1000 0476 4915 5280 6940",
     Event::Change,
     {kLettersKey},
     {"Chave Add: " + kLettersKey},
     ""},
    {"a known key is logged and kept typed", {kKey}, kKey, Event::Change, {kKey}, {"Já existe: " + kKey}, kKey},
    {"a wrong check digit still adds, with a warning",
     {},
     kBadCheckDigitKey,
     Event::Enter,
     {kBadCheckDigitKey},
     {"Chave Add: " + kBadCheckDigitKey,
      "Aviso: o dígito verificador da chave " + kBadCheckDigitKey + " não confere; confira a chave antes de baixar."},
     ""},
};

// Makes a failing case print its description instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.about;
}

class KeyListRules : public WebPresenterTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyListRules, AddsTheTypedKey) {
    const KeyCase& c = GetParam();
    view.at("cbbChaves", FakeView::Use::Items).items = c.before;
    view.at("cbbChaves", FakeView::Use::Text).text = c.typed;
    app::KeyListPresenter keys(view);
    // The fake view raises no events when its text is set, so the test calls the handler itself.
    if (c.event == Event::Change)
        keys.keyTextChanged();
    else
        keys.keyEntered();
    EXPECT_EQ(view.items("cbbChaves"), c.after);
    EXPECT_EQ(view.logLines, c.logged);
    EXPECT_EQ(view.text("cbbChaves"), c.textAfter);
}

// Each row becomes a separate test named after its description, so descriptions must stay
// distinct.
INSTANTIATE_TEST_SUITE_P(Cases, KeyListRules, ::testing::ValuesIn(kKeyCases),
                         namedBy([](const KeyCase& c) { return c.about; }));

// Both entries go, whatever their length.
TEST_F(WebPresenterTest, ClearEmptiesTheKeyList) {
    view.at("cbbChaves", FakeView::Use::Items).items = {kKey, "1"};
    app::KeyListPresenter(view).clear();
    EXPECT_TRUE(view.items("cbbChaves").empty());
}

} // namespace
