#pragma once
// The one way the lookups open a service's answer: a GET with the JSON Accept headers, a warning through the
// progress when the address is plain http, and the body opened by answerJson (bounded in size and depth).
#include "store/progress/Progress.h"
#include "web/http/HttpClient.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace gondar::web {

// Whether an answer with a status of 500 or above is read like any other, or refused.
enum class ServerErrors { Answer, Refused };

struct JsonLookup {
    std::string url;
    std::string_view setting; // the setting that gave the address, named in the clear-text warning
    std::string_view service; // "CNPJ", "CPF": named in the refusals
    ServerErrors serverErrors = ServerErrors::Answer;
};

// The parsed answer. Throws TransportError when there is none; std::runtime_error "O serviço de <service>
// respondeu <status>: <start of the answer>" for a refused server error; and answerJson's refusals (too deep, no
// JSON).
nlohmann::ordered_json getJsonAnswer(HttpClient& http, const JsonLookup& lookup, store::Progress& progress);

} // namespace gondar::web
