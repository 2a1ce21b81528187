#pragma once
// The company record of the CNPJ lookup: 30 text fields of fixed size, filled from one JSON object.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace gondar::web {

struct CompanyField {
    std::string_view name;
    std::size_t size; // characters
};

inline constexpr CompanyField kCompanyFields[] = {
    {"atividade_principal", 1000},
    {"data_situacao", 255},
    {"tipo", 255},
    {"nome", 255},
    {"telefone", 255},
    {"email", 255},
    {"atividades_secundarias", 10000},
    {"qsa", 10000},
    {"situacao", 255},
    {"bairro", 255},
    {"logradouro", 255},
    {"numero", 255},
    {"cep", 255},
    {"municipio", 255},
    {"fantasia", 255},
    {"porte", 255},
    {"abertura", 255},
    {"natureza_juridica", 255},
    {"uf", 255},
    {"cnpj", 255},
    {"ultima_atualizacao", 255},
    {"status", 255},
    {"complemento", 255},
    {"efr", 255},
    {"motivo_situacao", 255},
    {"situacao_especial", 255},
    {"data_situacao_especial", 255},
    {"capital_social", 255},
    {"extra", 255},
    {"billing", 255},
};

// The controls of the tab "Consulta CNPJ" that show a field of the record.
inline constexpr std::pair<std::string_view, std::string_view> kCompanyControls[] = {
    {"db_nome", "nome"},
    {"db_fantasia", "fantasia"},
    {"DBMemo3", "atividade_principal"},
    {"db_tipo", "tipo"},
    {"db_abertura", "abertura"},
    {"db_ultima_atualizacao", "ultima_atualizacao"},
    {"db_data_situacao", "data_situacao"},
    {"db_porte", "porte"},
    {"dbCapS", "capital_social"},
    {"db_telefone", "telefone"},
    {"db_email", "email"},
    {"db_motivo_situacao", "motivo_situacao"},
    {"db_extra", "extra"},
    {"db_data_situacao_especial", "data_situacao_especial"},
    {"db_situacao_especial", "situacao_especial"},
    {"db_billing", "billing"},
    {"db_situacao", "situacao"},
    {"dbStatus", "status"},
    {"db_cnpj", "cnpj"},
    {"db_logradouro", "logradouro"},
    {"db_numero", "numero"},
    {"db_bairro", "bairro"},
    {"db_cep", "cep"},
    {"db_municipio", "municipio"},
    {"db_uf", "uf"},
    {"db_complemento", "complemento"},
    {"DBEdit31", "efr"},
    {"db_natureza_juridica", "natureza_juridica"},
    {"DBMemo2", "atividades_secundarias"},
    {"DBMemo1", "qsa"},
};

// Every field in order as a JSON string; empty before the first lookup.
using CompanyRecord = nlohmann::ordered_json;

// The record of an answer body: each field takes the top-level key of its name (strings as their text, other
// values as their JSON text), cut to the field's size; missing keys leave fields empty. Throws
// std::runtime_error when the body is not one JSON object.
CompanyRecord companyRecordFrom(const std::string& body);

// The text of a JSON value in a text field: a string as itself, null as nothing, anything else as JSON text.
std::string fieldText(const nlohmann::ordered_json& value);

} // namespace gondar::web
