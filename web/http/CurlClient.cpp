/*
 * Carries out one blocking HTTP exchange per send() call through libcurl. send() sets up a new
 * handle and a Transfer on its own stack; while curl_easy_perform runs, libcurl passes header
 * lines to appendHeader and body pieces to appendBody, which share that Transfer. A callback stops
 * the exchange by returning a short count, so it leaves its reason in the Transfer, and send()
 * turns that reason into an exception once libcurl has returned.
 */
#include "web/http/CurlClient.h"

#include <curl/curl.h>
#include <exception>
#include <memory>
#include <mutex>

namespace gondar::web {
namespace {

// The headers of one answer together; far beyond what any of the services sends.
constexpr std::size_t kHeaderLimit = 256 * 1024;

// What the callbacks share with send(): where the body goes, how much of it may come, and why a transfer was
// stopped from inside a callback.
struct Transfer {
    Transfer(BodySink& body, std::uint64_t limit) : sink(body), maxBody(limit) {}
    BodySink& sink;
    std::uint64_t maxBody;
    std::uint64_t received = 0;
    Headers headers;
    std::size_t headerBytes = 0;
    bool tooLarge = false;
    bool headersTooLarge = false;
    std::exception_ptr sinkFailure;
};

// Returning fewer bytes than given makes libcurl stop the transfer with CURLE_WRITE_ERROR.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto& transfer = *static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    // `received` never passes `maxBody`, so the subtraction cannot wrap. With a limit of 10 and 8
    // received, a piece of 2 fits and a piece of 3 is refused whole.
    if (bytes > transfer.maxBody - transfer.received) {
        transfer.tooLarge = true;
        return 0;
    }
    try {
        transfer.sink.append(std::string_view(data, bytes));
    } catch (...) {
        // A C++ exception must not unwind through libcurl's C code, so it is kept here and thrown
        // again in send().
        transfer.sinkFailure = std::current_exception();
        return 0;
    }
    transfer.received += bytes;
    return bytes;
}

size_t appendHeader(char* data, size_t size, size_t count, void* target) {
    std::string line(data, size * count);
    auto& transfer = *static_cast<Transfer*>(target);
    transfer.headerBytes += line.size();
    if (transfer.headerBytes > kHeaderLimit) {
        transfer.headersTooLarge = true;
        return 0;
    }
    auto& headers = transfer.headers;
    if (line.rfind("HTTP/", 0) == 0) { // a redirect or an interim answer starts over
        headers.clear();
        // The count restarts at the status line's own size, so the limit applies to each answer
        // and not to a chain of redirects.
        transfer.headerBytes = line.size();
    }
    const auto colon = line.find(':');
    // A line without a colon, such as the blank one that ends the headers, counts towards the
    // limit but is not stored.
    if (colon != std::string::npos) {
        auto value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        // For a value with nothing left but the line end, find_last_not_of gives npos, and npos +
        // 1 wraps to 0, so the whole text is erased.
        value.erase(value.find_last_not_of(" \t\r\n") + 1);
        headers.emplace_back(line.substr(0, colon), value);
    }
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

void initialiseOnce() {
    // call_once makes clients built at the same time on several threads wait until the one
    // initialisation is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlClient::CurlClient(Timeouts timeouts) : timeouts_(timeouts) {
    initialiseOnce();
}

HttpResponse CurlClient::send(const HttpRequest& request, BodySink& body) {
    // A new handle for each call means that no option, cookie or connection carries over from an
    // earlier request.
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw TransportError("Não foi possível iniciar a conexão HTTP");
    std::unique_ptr<curl_slist, ListDeleter> headers;
    // libcurl copies each line, so the temporary string may go at once; release() and reset() pass
    // the list on to the head that the append returns.
    for (const auto& [name, value] : request.headers)
        headers.reset(curl_slist_append(headers.release(), (name + ": " + value).c_str()));
    // libcurl would otherwise add a header of its own to a large POST.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));

    Transfer transfer(body, request.maxBody);
    // Zeroed so that an empty text means libcurl wrote no detail; the general text of the code
    // then takes its place.
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR,
                     request.redirects == Redirects::HttpsOnly ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends as a TransportError.
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    // An announced Content-Length beyond the limit is refused before any of the body is read.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBody));
    if (request.method == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // libcurl does not copy this body, so the request must stay alive until the transfer ends;
        // the size set next lets it hold zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    const CURLcode code = curl_easy_perform(c);
    // The callbacks' reasons are looked at before the code, because libcurl reports them all as
    // the same write error.
    if (transfer.sinkFailure) std::rethrow_exception(transfer.sinkFailure);
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) throw AnswerTooLarge(request.url, request.maxBody);
    if (transfer.headersTooLarge)
        throw TransportError("Falha ao acessar " + request.url + ": cabeçalhos da resposta maiores que o limite de " +
                             sizeText(kHeaderLimit));
    if (code != CURLE_OK) {
        const std::string detail = error[0] ? error : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT)
            throw TransportError("Tempo esgotado ao acessar " + request.url + ": " + detail);
        throw TransportError("Falha ao acessar " + request.url + ": " + detail);
    }
    // After redirects this is the status of the last answer; a 404 or 500 is returned like any
    // other.
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return {static_cast<int>(status), std::move(transfer.headers), {}};
}

} // namespace gondar::web
