#pragma once
// Where an update may come from: only over https, so that no one on the way can hold back a release or learn
// which one is fetched. Plain http is allowed to this machine alone (127.0.0.0/8, ::1, localhost), where the
// tests serve their updates.
#include <string>

namespace gondar::web {

// Whether an update may be fetched from `url`. libcurl reads the URL, as it is the one that would fetch it.
bool isUpdateAddress(const std::string& url);

} // namespace gondar::web
