#pragma once
// HTTP servers of the test's own on 127.0.0.1: one that answers through a script and records every request
// (method, path, query, headers, body), one that accepts connections and never answers, and a port nobody
// listens on. Nothing leaves the machine.
#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace gondar::testing {

struct RecordedRequest {
    std::string method, path, body;
    httplib::Params query;
    httplib::Headers headers;

    std::string header(const std::string& name) const {
        const auto found = headers.find(name); // httplib compares header names without case
        return found == headers.end() ? std::string("<none>") : found->second;
    }
    std::size_t headerCount(const std::string& name) const { return headers.count(name); }
};

class RecordingServer {
public:
    using Reply = std::function<void(const RecordedRequest&, httplib::Response&)>;

    explicit RecordingServer(Reply reply = [](const RecordedRequest&, httplib::Response& r) { r.status = 200; })
        : reply_(std::move(reply)) {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            RecordedRequest recorded{request.method, request.path, request.body, request.params, request.headers};
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(recorded);
            }
            reply_(recorded, response);
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no port for the test server");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RecordingServer() {
        server_.stop();
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    std::vector<RecordedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    Reply reply_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
};

// A socket that listens and never accepts by itself: connections succeed, answers never come.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no silent test server");
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The next connection waiting, for a test that answers by hand; -1 on failure.
    int acceptOne() { return ::accept(fd_, nullptr, nullptr); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The base URL of a port that was free a moment ago: a request there is refused.
inline std::string refusedBase() {
    int port = 0;
    {
        SilentServer probe; // the port is released when the probe closes
        port = std::stoi(probe.base().substr(probe.base().rfind(':') + 1));
    }
    return "http://127.0.0.1:" + std::to_string(port);
}

} // namespace gondar::testing
