/*
 * Builds indented JSON text by appending to the caller's string. open pushes the matching closer
 * on a stack whose depth gives the indentation, and close pops it. newItem decides from that
 * stack, the pending flag and the last character written what must stand before the next item.
 */
#include "store/maintenance/JsonLayout.h"

namespace gondar::store {

std::string jsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '/':
            out += "\\/";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void JsonLayout::newItem() {
    if (pendingValue_) {
        pendingValue_ = false;
        return;
    }
    if (closers_.empty()) return;
    // The last character tells a first item from a later one: right after '{' or '[' no comma is
    // due.
    if (out_.back() != '{' && out_.back() != '[') out_ += ',';
    out_ += '\n';
    out_.append(2 * closers_.size(), ' ');
}

void JsonLayout::open(char opening, char closing) {
    newItem();
    out_ += opening;
    closers_.push_back(closing);
}

void JsonLayout::openMember(std::string_view name) {
    newItem();
    out_ += jsonString(name);
    out_ += ':';
    pendingValue_ = true;
}

void JsonLayout::member(std::string_view name, std::string_view value) {
    openMember(name);
    // The value is complete here, so the next item must get its own comma and line.
    pendingValue_ = false;
    out_ += value;
}

void JsonLayout::close() {
    // Needs an open object or array, as back() on an empty stack is undefined.
    out_ += closers_.back();
    closers_.pop_back();
}

} // namespace gondar::store
