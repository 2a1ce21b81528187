/*
 * Turns a scanned text into a Gs1Label, or into the reason it cannot be one. readGs1Label drops a
 * leading GS1 symbology identifier and lets the first character choose between two parsers. Both
 * look up each AI in one rule table, check its data with checkField and hand labelOf the same
 * ordered list of AI and data pairs. labelOf picks out the fields to keep and checks what only the
 * label as a whole can show. A step that cannot go on throws Failed, which readGs1Label turns into
 * a Gs1Failure, so callers get a value either way.
 */
#include "store/conference/Gs1Label.h"

#include "store/conference/Gtin.h"

#include <chrono>

namespace gondar::store {
namespace {

constexpr char kGroupSeparator = '\x1d';

// An AI with the length of its data: `fixed` characters exactly, else 1 to `max`. An 'n' in the AI stands for any
// digit (the decimal places of a measure, the sequence of a processor).
struct AiRule {
    // The pattern has as many characters as the AI it matches, so its size also tells the parsers
    // where the data begins: 31nn matches 3102 and the data starts four characters on.
    std::string_view ai;
    // Zero marks a variable length, bounded by `max` alone. A fixed rule repeats its length in
    // `max`, so the upper bound in checkField holds for both kinds.
    int fixed = 0;
    int max = 0;
    bool numeric = false;
};

// The first match wins, so order matters where a pattern covers a listed AI: 90 stands before 9n,
// which would match it too and allow 90 characters instead of 30.
constexpr AiRule kRules[] = {
    {"00", 18, 18, true},  {"01", 14, 14, true},  {"02", 14, 14, true},  {"10", 0, 20, false},
    {"11", 6, 6, true},    {"12", 6, 6, true},    {"13", 6, 6, true},    {"15", 6, 6, true},
    {"16", 6, 6, true},    {"17", 6, 6, true},    {"20", 2, 2, true},    {"21", 0, 20, false},
    {"22", 0, 20, false},  {"235", 0, 28, false}, {"240", 0, 30, false}, {"241", 0, 30, false},
    {"242", 0, 6, true},   {"243", 0, 20, false}, {"250", 0, 30, false}, {"251", 0, 30, false},
    {"253", 0, 30, false}, {"254", 0, 20, false}, {"255", 0, 25, true},  {"30", 0, 8, true},
    {"31nn", 6, 6, true},  {"32nn", 6, 6, true},  {"33nn", 6, 6, true},  {"34nn", 6, 6, true},
    {"35nn", 6, 6, true},  {"36nn", 6, 6, true},  {"37", 0, 8, true},    {"390n", 0, 15, true},
    {"391n", 0, 18, true}, {"392n", 0, 15, true}, {"393n", 0, 18, true}, {"394n", 4, 4, true},
    {"395n", 6, 6, true},  {"400", 0, 30, false}, {"401", 0, 30, false}, {"402", 17, 17, true},
    {"403", 0, 30, false}, {"41n", 13, 13, true}, {"420", 0, 20, false}, {"421", 0, 12, false},
    {"422", 3, 3, true},   {"423", 0, 15, true},  {"424", 3, 3, true},   {"425", 0, 15, true},
    {"426", 3, 3, true},   {"427", 0, 3, false},  {"7001", 13, 13, true}, {"7002", 0, 30, false},
    {"7003", 10, 10, true}, {"7004", 0, 4, true}, {"7005", 0, 12, false}, {"7006", 6, 6, true},
    {"7007", 0, 12, true}, {"7008", 0, 3, false}, {"7009", 0, 10, false}, {"7010", 0, 2, false},
    {"702n", 0, 20, false}, {"703n", 0, 30, false}, {"71n", 0, 20, false}, {"8001", 14, 14, true},
    {"8002", 0, 20, false}, {"8003", 0, 30, false}, {"8004", 0, 30, false}, {"8005", 6, 6, true},
    {"8006", 18, 18, true}, {"8007", 0, 34, false}, {"8008", 0, 12, true}, {"8009", 0, 50, false},
    {"8010", 0, 30, false}, {"8011", 0, 12, true}, {"8012", 0, 20, false}, {"8013", 0, 25, false},
    {"8017", 18, 18, true}, {"8018", 18, 18, true}, {"8019", 0, 10, true}, {"8020", 0, 25, false},
    {"8026", 18, 18, true}, {"8110", 0, 70, false}, {"8111", 4, 4, true}, {"8112", 0, 70, false},
    {"8200", 0, 70, false}, {"90", 0, 30, false}, {"9n", 0, 90, false},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool onlyDigits(std::string_view text) {
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// The rule whose AI `text` starts with. AIs are prefix-free, so at most one does.
const AiRule* ruleAt(std::string_view text) {
    for (const auto& rule : kRules) {
        // The comparison below indexes as many characters as the pattern has, so a shorter text
        // must be passed over first.
        if (text.size() < rule.ai.size()) continue;
        bool matches = true;
        for (std::size_t i = 0; i < rule.ai.size() && matches; ++i)
            matches = rule.ai[i] == 'n' ? isDigit(text[i]) : rule.ai[i] == text[i];
        if (matches) return &rule;
    }
    return nullptr;
}

// Carries a reason, worded for the person scanning, out of the nested steps to readGs1Label. It
// does not derive from std::exception, so a handler for that type would not stop it.
class Failed {
public:
    explicit Failed(std::string reason) : reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// `month` indexes the table, so it must already be 1 to 12; dateOf tests that before calling.
int daysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// GS1's sliding century: a two-digit year up to 50 years ahead of this one, else in the past.
int fullYear(int twoDigits) {
    const int now = static_cast<int>(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(
                                                                     std::chrono::system_clock::now()))
                                         .year());
    const int century = now / 100 * 100;
    // The result lies from 49 years back to 50 ahead. With 2025 as the current year, 75 stays
    // 2075, while 76 gives 2076, 51 ahead, and becomes 1976. Late in a century the second step
    // acts instead: in 2060, 10 gives 2010, 50 back, and becomes 2110.
    int year = century + twoDigits;
    if (year - now > 50) year -= 100;
    if (now - year >= 50) year += 100;
    return year;
}

LabelDate dateOf(const std::string& ai, const std::string& data) {
    // checkField has already made sure of six digits, year, month and day in pairs, so these
    // conversions cannot throw.
    const int month = std::stoi(data.substr(2, 2));
    const int day = std::stoi(data.substr(4, 2));
    const int year = fullYear(std::stoi(data.substr(0, 2)));
    // Day 0 passes on purpose, as the mark of a whole month. The year is worked out first because
    // 29 February depends on it.
    if (month < 1 || month > 12 || day > daysIn(year, month))
        throw Failed("data inválida em (" + ai + "): " + data);
    return {year, month, day};
}

std::int64_t countOf(const std::string& ai, const std::string& data) {
    // Both count AIs allow at most eight digits, so the conversion cannot overflow.
    const std::int64_t count = std::stoll(data);
    if (count <= 0) throw Failed("quantidade zero em (" + ai + ")");
    return count;
}

void checkField(const AiRule& rule, const std::string& ai, const std::string& data) {
    const auto size = static_cast<int>(data.size());
    // The length comes first, so an empty fixed field is reported by the length it should have and
    // the next test is left to variable fields.
    if (rule.fixed > 0 && size != rule.fixed)
        throw Failed("(" + ai + ") deve ter " + std::to_string(rule.fixed) + " caracteres");
    if (size == 0) throw Failed("(" + ai + ") sem conteúdo");
    if (size > rule.max) throw Failed("(" + ai + ") longo demais; falta o separador depois dele?");
    if (rule.numeric && !onlyDigits(data)) throw Failed("(" + ai + ") deve ter só dígitos: " + data);
    // The cast keeps bytes above 127, such as those of accented letters, from turning negative
    // where char is signed and being refused as control characters.
    for (char c : data)
        if (static_cast<unsigned char>(c) < 32 || c == 127) throw Failed("caractere de controle em (" + ai + ")");
}

// "(01)…(10)…": each AI in parentheses, its data up to the next one.
std::vector<std::pair<std::string, std::string>> parenthesisedElements(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> elements;
    std::size_t pos = 0;
    // `pos` stands on an opening parenthesis at each round: the caller checked the first, and
    // `next` is either another one or the end. In (01)17898931140373(10)L1 the first data runs
    // from offset 4 to 17 and `next` is 18.
    while (pos < text.size()) {
        if (text[pos] != '(') throw Failed("esperado '(' na posição " + std::to_string(pos + 1));
        const auto close = text.find(')', pos);
        if (close == std::string_view::npos) throw Failed("falta ')'");
        const std::string ai(text.substr(pos + 1, close - pos - 1));
        const AiRule* rule = ruleAt(ai);
        // ruleAt matches only the start, so (0112) would pass as 01 without the size comparison.
        if (!rule || rule->ai.size() != ai.size() || !onlyDigits(ai)) throw Failed("AI desconhecido (" + ai + ")");
        auto next = text.find('(', close + 1);
        if (next == std::string_view::npos) next = text.size();
        std::string data(text.substr(close + 1, next - close - 1));
        // Separators are dropped only at the end of the data; one left inside is refused by
        // checkField as a control character.
        while (!data.empty() && (data.back() == ' ' || data.back() == kGroupSeparator))
            data.pop_back();
        while (!data.empty() && data.front() == ' ')
            data.erase(0, 1);
        checkField(*rule, ai, data);
        elements.emplace_back(ai, std::move(data));
        pos = next;
    }
    return elements;
}

// The raw element string: a fixed field ends by its length, a variable one at the separator or the end.
std::vector<std::pair<std::string, std::string>> rawElements(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> elements;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == kGroupSeparator) { // also allowed after a fixed field, and as a leading FNC1
            ++pos;
            continue;
        }
        const AiRule* rule = ruleAt(text.substr(pos));
        if (!rule) throw Failed("AI desconhecido em " + std::string(text.substr(pos, 4)));
        const std::string ai(text.substr(pos, rule->ai.size()));
        pos += ai.size();
        // For 011789893114037310L1, 01 puts `pos` at 2 and `end` at 16; then 10 puts `pos` at 18
        // and, with no separator left, its data runs to the end. A separator that ends a field
        // stays out of the data and is skipped on the next round.
        std::size_t end = rule->fixed > 0 ? pos + static_cast<std::size_t>(rule->fixed) : text.find(kGroupSeparator, pos);
        if (end == std::string_view::npos || end > text.size()) end = text.size();
        // `end` was cut back to the text's size above, so a fixed field that is too short is
        // recognised by the characters really left.
        if (rule->fixed > 0 && end == text.size() && text.size() - pos < static_cast<std::size_t>(rule->fixed))
            throw Failed("(" + ai + ") incompleto");
        std::string data(text.substr(pos, end - pos));
        checkField(*rule, ai, data);
        elements.emplace_back(ai, std::move(data));
        pos = end;
    }
    return elements;
}

bool isGs1Symbology(std::string_view code) {
    for (std::string_view id : {"]C1", "]e0", "]d2", "]Q3", "]J1"})
        if (code.substr(0, 3) == id) return true;
    return false;
}

Gs1Label labelOf(std::vector<std::pair<std::string, std::string>> elements) {
    Gs1Label label;
    bool hasContainedCount = false;
    for (const auto& [ai, data] : elements) {
        if (ai == "01" || ai == "02") {
            // (01) and (02) share one field, so this refuses a repeated AI as well as one of each.
            if (!label.gtin.empty()) throw Failed("mais de um GTIN na etiqueta");
            if (!isValidGtin(data)) throw Failed("dígito verificador errado em (" + ai + ") " + data);
            label.gtin = data;
            label.containedItems = ai == "02";
        } else if (ai == "37" || ai == "30") {
            if (label.count) throw Failed("mais de uma quantidade na etiqueta");
            label.count = countOf(ai, data);
            // Only noted here, because (37) may come before (02); the pair is judged once all
            // elements are seen.
            hasContainedCount = hasContainedCount || ai == "37";
        } else if (ai == "10") {
            label.lot = data;
        } else if (ai == "17") {
            label.expiry = dateOf(ai, data);
        } else if (ai.size() == 2 && ai[0] == '1' && ai != "10") {
            dateOf(ai, data); // the other dates are not used, but an impossible one is a misread
        }
    }
    if (label.gtin.empty()) throw Failed("etiqueta sem GTIN (01) ou (02)");
    if (hasContainedCount && !label.containedItems) throw Failed("(37) sem (02)");
    // Moved only after the loop, whose `ai` and `data` refer into this list.
    label.elements = std::move(elements);
    return label;
}

} // namespace

std::string_view withoutSymbologyIdentifier(std::string_view code) {
    if (code.size() >= 3 && code[0] == ']' && ((code[1] >= 'A' && code[1] <= 'Z') || (code[1] >= 'a' && code[1] <= 'z')))
        return code.substr(3);
    return code;
}

bool looksLikeGs1(std::string_view code) {
    if (isGs1Symbology(code) || code.find(kGroupSeparator) != std::string_view::npos) return true;
    const std::string_view rest = withoutSymbologyIdentifier(code);
    // Length counts only when no identifier was removed: a code whose identifier names another
    // symbology is not taken for a label just for being long.
    return (!rest.empty() && rest.front() == '(') || (rest.size() > 14 && rest.size() == code.size());
}

std::variant<Gs1Label, Gs1Failure> readGs1Label(std::string_view code) {
    try {
        // Only the five GS1 identifiers are removed here; the empty test that follows must come
        // before front() is used.
        const std::string_view text = isGs1Symbology(code) ? code.substr(3) : code;
        if (text.empty()) throw Failed("etiqueta vazia");
        return labelOf(text.front() == '(' ? parenthesisedElements(text) : rawElements(text));
    } catch (const Failed& failure) {
        return Gs1Failure{failure.reason()};
    }
}

std::string humanReadable(const Gs1Label& label) {
    std::string text;
    // Built from the parsed elements, whose data checkField has cleared of control characters, so
    // no separator reaches the log.
    for (const auto& [ai, data] : label.elements)
        text += "(" + ai + ")" + data;
    return text;
}

} // namespace gondar::store
