/*
 * Moves company data between JSON and the record by walking kCompanyFields, whose entries pair a
 * key with a size and a member pointer. A field added to that table is therefore read, found by
 * name and written without changes here.
 */
#include "web/cnpj/CompanyRecord.h"

#include "web/text/WebText.h"

#include <stdexcept>

namespace gondar::web {

std::string fieldText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    // Invalid UTF-8 is replaced, where dump would throw by default.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string companyField(const CompanyRecord& record, std::string_view name) {
    for (const auto& field : kCompanyFields)
        if (field.name == name) return record.*field.member;
    return {};
}

CompanyRecord companyRecordFrom(const nlohmann::ordered_json& answer) {
    if (!answer.is_object()) throw std::runtime_error("A resposta do serviço de CNPJ não é um objeto JSON");
    CompanyRecord record;
    for (const auto& field : kCompanyFields) {
        const auto found = answer.find(std::string(field.name));
        // The cut comes after conversion to text, so a long list may end in the middle of its
        // JSON.
        if (found != answer.end()) record.*field.member = firstCharacters(fieldText(*found), field.size);
    }
    return record;
}

nlohmann::ordered_json companyJson(const CompanyRecord& record) {
    auto json = nlohmann::ordered_json::object();
    for (const auto& field : kCompanyFields)
        json[std::string(field.name)] = record.*field.member;
    return json;
}

} // namespace gondar::web
