#pragma once
// The message a view call was refused with, or "(aceito)" when it went through.
#include <functional>
#include <stdexcept>
#include <string>

namespace gondar::testing {

inline std::string refusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "(aceito)";
}

} // namespace gondar::testing
