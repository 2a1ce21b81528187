#include "web/cnpj/CompanyRecord.h"

#include "web/text/AnswerJson.h"
#include "web/text/WebText.h"

#include <stdexcept>

namespace gondar::web {

std::string fieldText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

CompanyRecord companyRecordFrom(const std::string& body) {
    const nlohmann::ordered_json answer = answerJson(body, "CNPJ");
    if (!answer.is_object()) throw std::runtime_error("A resposta do serviço de CNPJ não é um objeto JSON");
    CompanyRecord record = CompanyRecord::object();
    for (const auto& [name, size] : kCompanyFields) {
        const auto found = answer.find(std::string(name));
        record[std::string(name)] = found == answer.end() ? std::string() : firstCharacters(fieldText(*found), size);
    }
    return record;
}

} // namespace gondar::web
