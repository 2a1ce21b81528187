#pragma once
// One SQL value as the engines hand it over and take it: NULL, integer, real or text (UTF-8). A server's Boolean
// arrives as the integer 0 or 1, as the embedded file stores it.
#include <cstdint>
#include <string>
#include <variant>

namespace gondar::store {

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(const char* v) : data_(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isText() const { return std::holds_alternative<std::string>(data_); }

    std::int64_t integer() const { return std::get<std::int64_t>(data_); }
    double real() const { return std::get<double>(data_); }
    const std::string& text() const& { return std::get<std::string>(data_); }
    std::string text() && { return std::get<std::string>(std::move(data_)); } // a column read once, taken whole

    // Numeric value of an integer or real; 0 for NULL and text.
    double asDouble() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> data_;
};

} // namespace gondar::store
