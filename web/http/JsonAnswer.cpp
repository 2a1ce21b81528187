/*
 * Fetches a service's answer with one GET and returns it as parsed JSON, leaving the depth check
 * and the parsing to answerJson.
 */
#include "web/http/JsonAnswer.h"

#include "web/http/ClearTextWarning.h"
#include "web/http/Requests.h"
#include "web/text/AnswerJson.h"
#include "web/text/AnswerText.h"

#include <stdexcept>

namespace gondar::web {

nlohmann::ordered_json getJsonAnswer(HttpClient& http, const JsonLookup& lookup, store::Progress& progress) {
    if (const auto warning = clearTextWarning(lookup.url, lookup.setting)) progress.log(*warning);
    const HttpResponse answer = http.send({"GET", lookup.url, kJsonAcceptHeaders, {}});
    // Comes before parsing, since a body that is no JSON would otherwise raise answerJson's error,
    // which lacks the status.
    if (answer.status >= 500 && lookup.serverErrors == ServerErrors::Refused)
        throw std::runtime_error("O serviço de " + std::string(lookup.service) + " respondeu " +
                                 std::to_string(answer.status) + ": " + answerExcerpt(answer.body, 200));
    return answerJson(answer.body, lookup.service);
}

} // namespace gondar::web
