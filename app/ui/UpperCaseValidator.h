#pragma once
#include <QValidator>

namespace gondar::app {

// Turns every letter typed into an edit to upper case as it is typed (accented letters included).
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace gondar::app
