#pragma once
// JSON of the reform's groups (IBS, CBS, IS), from their field lists: a group or optional field appears only when
// the document has it, so a document without them prints as before.
#include "cli/JsonValues.h"
#include "nfe/model/ReformGroups.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::cli {

class ReformJson {
public:
    explicit ReformJson(Json& object) : object_(object) {}

    void operator()(std::string_view tag, const nfe::Currency& value, nfe::Formato) { set(tag, money(value)); }
    void operator()(std::string_view tag, const std::optional<nfe::Currency>& value, nfe::Formato) {
        if (value) set(tag, money(*value));
    }
    void operator()(std::string_view tag, const std::string& value, nfe::Texto texto) {
        if (texto.obrigatorio || !value.empty()) set(tag, value);
    }
    void operator()(std::string_view tag, const std::vector<std::string>& values, nfe::Texto) { set(tag, values); }
    template <typename G> void grupo(std::string_view tag, const G& group) { set(tag, of(group)); }
    template <typename G> void grupo(std::string_view tag, const std::optional<G>& group) {
        if (group) set(tag, of(*group));
    }

    template <typename G> static Json of(const G& group) {
        Json object = Json::object();
        ReformJson visitor(object);
        G::campos(group, visitor);
        return object;
    }

private:
    void set(std::string_view tag, Json value) { object_[std::string(tag)] = std::move(value); }
    Json& object_;
};

// Adds an optional group or field to `object` when present, keeping the model's order: right after `after`, or at
// the end when `after` is empty.
inline void addAfter(Json& object, std::string_view after, std::string_view key, Json value) {
    if (after.empty()) {
        object[std::string(key)] = std::move(value);
        return;
    }
    Json ordered = Json::object();
    for (auto& [name, child] : object.items()) {
        ordered[name] = std::move(child);
        if (name == after) ordered[std::string(key)] = std::move(value);
    }
    object = std::move(ordered);
}

template <typename G>
void addGroup(Json& object, std::string_view after, std::string_view key, const std::optional<G>& group) {
    if (group) addAfter(object, after, key, ReformJson::of(*group));
}

} // namespace gondar::cli
