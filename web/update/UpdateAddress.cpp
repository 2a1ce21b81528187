/*
 * Decides whether a URL may serve updates by letting libcurl split it and then judging scheme and
 * host. A URL that libcurl cannot parse, or that lacks either part, is refused.
 */
#include "web/update/UpdateAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>
#include <netinet/in.h>
#include <optional>
#include <string_view>

namespace gondar::web {
namespace {

struct FreeUrl {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct FreeText {
    void operator()(char* text) const { curl_free(text); }
};

std::optional<std::string> part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return std::nullopt;
    // libcurl allocated the text, so it must go back through curl_free, even if building the
    // string throws.
    const std::unique_ptr<char, FreeText> owned(text);
    return std::string(text);
}

// The second text must already be in lower case; only the first is folded, and only for ASCII
// letters.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]) != lower[i]) return false;
    return true;
}

// libcurl gives an IPv4 address in dotted form however it was written, and an IPv6 one in brackets.
bool isLoopbackHost(const std::string& host) {
    if (equalsIgnoringCase(host, "localhost")) return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    if (host.size() < 2 || host.front() != '[' || host.back() != ']') return false;
    in6_addr v6{};
    // inet_pton takes no brackets, so "[::1]" is passed as "::1".
    const std::string inside = host.substr(1, host.size() - 2);
    return ::inet_pton(AF_INET6, inside.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace

bool isUpdateAddress(const std::string& url) {
    const std::unique_ptr<CURLU, FreeUrl> parsed(curl_url());
    // With no flags set libcurl guesses no scheme, so "localhost/x" fails here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    const auto scheme = part(parsed.get(), CURLUPART_SCHEME);
    const auto host = part(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return false;
    return *scheme == "https" || (*scheme == "http" && isLoopbackHost(*host));
}

} // namespace gondar::web
