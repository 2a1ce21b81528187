#pragma once
// Bodies a hostile server sends, and how much of them left it: a size with its Content-Length, the same size in
// chunks without one, a length announced but never sent, an endless stream fast or trickling, and no body at all.
#include "RecordingServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace gondar::testing {

inline constexpr std::size_t kPiece = 16 * 1024;

enum class Hostile { WithLength, Chunked, AnnouncedOnly, Endless, Trickle, NoContent204, Empty200 };

inline const char* nameOf(Hostile kind) {
    switch (kind) {
    case Hostile::WithLength:
        return "WithLength";
    case Hostile::Chunked:
        return "Chunked";
    case Hostile::AnnouncedOnly:
        return "AnnouncedOnly";
    case Hostile::Endless:
        return "Endless";
    case Hostile::Trickle:
        return "Trickle";
    case Hostile::NoContent204:
        return "NoContent204";
    case Hostile::Empty200:
        return "Empty200";
    }
    return "?";
}

// What the server's side saw: the bytes it got out, and whether the client went away in the middle.
class Outpour {
public:
    void sent(std::size_t bytes) { sent_ += bytes; }
    std::uint64_t sent() const { return sent_; }
    void stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }
    // Whether the client went away; waits for it long enough that only a transfer still running says no.
    bool waitUntilStopped() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return stopped_; });
    }

private:
    std::atomic<std::uint64_t> sent_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopped_ = false;
};

// Sets the response to the kind of body, `bytes` long where it has a length.
inline void hostileBody(httplib::Response& response, Hostile kind, std::uint64_t bytes,
                        const std::shared_ptr<Outpour>& outpour) {
    const auto piece = std::make_shared<std::string>(kPiece, 'x');
    switch (kind) {
    case Hostile::WithLength:
        response.set_content(std::string(bytes, 'x'), "application/xml");
        break;
    case Hostile::Chunked:
        response.set_chunked_content_provider(
            "application/xml", [piece, outpour, bytes](std::size_t offset, httplib::DataSink& sink) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, bytes - offset));
                if (!sink.write(piece->data(), n)) {
                    outpour->stop();
                    return false;
                }
                outpour->sent(n);
                if (offset + n == bytes) sink.done();
                return true;
            });
        break;
    case Hostile::AnnouncedOnly:
        response.set_content_provider(static_cast<std::size_t>(bytes), "application/octet-stream",
                                      [piece, outpour](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          if (!sink.write(piece->data(), 100)) outpour->stop();
                                          outpour->sent(100);
                                          return false; // then nothing more
                                      });
        break;
    case Hostile::Endless:
    case Hostile::Trickle:
        response.set_chunked_content_provider(
            "application/xml", [piece, outpour, slow = kind == Hostile::Trickle](std::size_t, httplib::DataSink& sink) {
                const std::size_t n = slow ? 512 : kPiece;
                if (slow) std::this_thread::sleep_for(std::chrono::microseconds(200));
                if (!sink.write(piece->data(), n)) {
                    outpour->stop();
                    return false;
                }
                outpour->sent(n);
                return true;
            });
        break;
    case Hostile::NoContent204:
        response.status = 204;
        break;
    case Hostile::Empty200:
        response.status = 200;
        response.set_content("", "application/xml");
        break;
    }
}

} // namespace gondar::testing
