#pragma once
// The pretty-printing of bak.json: every member and element on its own line, two blanks per level, closing
// braces and brackets right after the last member, strings escaped as the layout wants.
#include <string>
#include <string_view>
#include <vector>

namespace gondar::store {

// `text` as a JSON string: '"', '\' and '/' escaped, \b \t \n \f \r, other controls as \u00XX.
std::string jsonString(std::string_view text);

class JsonLayout {
public:
    explicit JsonLayout(std::string& out) : out_(out) {}

    void openObject() { open('{', '}'); }
    void openArray() { open('[', ']'); }
    // A member whose value (an object or array) is opened next.
    void openMember(std::string_view name);
    // A member with a ready JSON value.
    void member(std::string_view name, std::string_view value);
    void close();

private:
    void open(char opening, char closing);
    void newItem();

    std::string& out_;
    std::vector<char> closers_;
    bool pendingValue_ = false; // a member name was written and its value follows on the same line
};

} // namespace gondar::store
