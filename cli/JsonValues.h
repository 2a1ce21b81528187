#pragma once
// How model values appear in JSON: amounts and numbers as numbers, enumerations as their layout code, date-times as
// ISO text or null when not set, lists as arrays.
#include "nfe/model/Collection.h"
#include "nfe/model/Currency.h"
#include "nfe/model/DateTime.h"
#include "nfe/model/EnumCodes.h"

#include <nlohmann/json.hpp>

#include <string>

namespace gondar::cli {

using Json = nlohmann::ordered_json;

inline Json money(nfe::Currency value) {
    return value.toDouble();
}

inline Json dateTime(nfe::TDateTime value) {
    if (value == 0) return nullptr;
    return nfe::formatIsoDateTime(value);
}

template <typename E> Json code(E member) {
    return std::string(nfe::enumToCode(member));
}

template <typename Item, typename ToJson> Json list(const nfe::Collection<Item>& items, ToJson toJson) {
    Json array = Json::array();
    for (const Item& item : items)
        array.push_back(toJson(item));
    return array;
}

} // namespace gondar::cli
