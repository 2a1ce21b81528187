#pragma once
// Pieces shared by the operations that call the services.
#include "web/http/HttpClient.h"

namespace gondar::web {

// The Accept and Accept-Charset of the REST requests.
inline const Headers kJsonAcceptHeaders = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                                           {"Accept-Charset", "utf-8, *;q=0.8"}};

} // namespace gondar::web
