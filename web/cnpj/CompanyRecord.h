#pragma once
// The company record of the CNPJ lookup: 30 text fields of fixed size, filled from one JSON object.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace gondar::web {

// Every field named as the answer's key, in the record's order; each holds text, empty until a lookup fills it.
struct CompanyRecord {
    std::string atividade_principal;
    std::string data_situacao;
    std::string tipo;
    std::string nome;
    std::string telefone;
    std::string email;
    std::string atividades_secundarias;
    std::string qsa;
    std::string situacao;
    std::string bairro;
    std::string logradouro;
    std::string numero;
    std::string cep;
    std::string municipio;
    std::string fantasia;
    std::string porte;
    std::string abertura;
    std::string natureza_juridica;
    std::string uf;
    std::string cnpj;
    std::string ultima_atualizacao;
    std::string status;
    std::string complemento;
    std::string efr;
    std::string motivo_situacao;
    std::string situacao_especial;
    std::string data_situacao_especial;
    std::string capital_social;
    std::string extra;
    std::string billing;

    // The lookup reported success: the record's status is exactly "OK".
    bool succeeded() const { return status == "OK"; }
    friend bool operator==(const CompanyRecord&, const CompanyRecord&) = default;
};

struct CompanyField {
    std::string_view name;
    std::size_t size; // characters
    std::string CompanyRecord::*member;
};

inline constexpr CompanyField kCompanyFields[] = {
    {"atividade_principal", 1000, &CompanyRecord::atividade_principal},
    {"data_situacao", 255, &CompanyRecord::data_situacao},
    {"tipo", 255, &CompanyRecord::tipo},
    {"nome", 255, &CompanyRecord::nome},
    {"telefone", 255, &CompanyRecord::telefone},
    {"email", 255, &CompanyRecord::email},
    {"atividades_secundarias", 10000, &CompanyRecord::atividades_secundarias},
    {"qsa", 10000, &CompanyRecord::qsa},
    {"situacao", 255, &CompanyRecord::situacao},
    {"bairro", 255, &CompanyRecord::bairro},
    {"logradouro", 255, &CompanyRecord::logradouro},
    {"numero", 255, &CompanyRecord::numero},
    {"cep", 255, &CompanyRecord::cep},
    {"municipio", 255, &CompanyRecord::municipio},
    {"fantasia", 255, &CompanyRecord::fantasia},
    {"porte", 255, &CompanyRecord::porte},
    {"abertura", 255, &CompanyRecord::abertura},
    {"natureza_juridica", 255, &CompanyRecord::natureza_juridica},
    {"uf", 255, &CompanyRecord::uf},
    {"cnpj", 255, &CompanyRecord::cnpj},
    {"ultima_atualizacao", 255, &CompanyRecord::ultima_atualizacao},
    {"status", 255, &CompanyRecord::status},
    {"complemento", 255, &CompanyRecord::complemento},
    {"efr", 255, &CompanyRecord::efr},
    {"motivo_situacao", 255, &CompanyRecord::motivo_situacao},
    {"situacao_especial", 255, &CompanyRecord::situacao_especial},
    {"data_situacao_especial", 255, &CompanyRecord::data_situacao_especial},
    {"capital_social", 255, &CompanyRecord::capital_social},
    {"extra", 255, &CompanyRecord::extra},
    {"billing", 255, &CompanyRecord::billing},
};

// The text of the field of that name; empty for a name the record does not have.
std::string companyField(const CompanyRecord& record, std::string_view name);

// The record of an answer: each field takes the top-level key of its name (strings as their text, other values as
// their JSON text), cut to the field's size; missing keys leave fields empty. Throws std::runtime_error when the
// answer is not one JSON object.
CompanyRecord companyRecordFrom(const nlohmann::ordered_json& answer);

// Every field in order as a JSON string.
nlohmann::ordered_json companyJson(const CompanyRecord& record);

// The text of a JSON value in a text field: a string as itself, null as nothing, anything else as JSON text.
std::string fieldText(const nlohmann::ordered_json& value);

} // namespace gondar::web
