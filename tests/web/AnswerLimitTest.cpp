// The bound every request carries on its answer: a body up to it arrives whole, one byte more is refused with a
// message that names the bound, whether the server announces the length, sends chunks, never stops or trickles;
// the transfer is stopped there and no more than the bound ever reaches the caller.
#include "HostileAnswers.h"
#include "WebFixture.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

// Counts what reaches the caller instead of keeping it.
class CountingSink : public web::BodySink {
public:
    void append(std::string_view piece) override { received += piece.size(); }
    std::uint64_t received = 0;
};

constexpr std::uint64_t kLimit = 64 * web::kKiB;

class AnswerLimit : public WebTest {
protected:
    // Serves the hostile body of `bytes` and sends one request bounded by `limit` for it.
    web::HttpResponse fetch(Hostile kind, std::uint64_t bytes, std::uint64_t limit = kLimit) {
        server = std::make_unique<RecordingServer>([this, kind, bytes](const RecordedRequest&, httplib::Response& r) {
            hostileBody(r, kind, bytes, outpour);
        });
        url = server->base() + "/nfe.xml";
        web::HttpRequest request{"GET", url, {}, {}};
        request.maxBody = limit;
        return http.send(request, sink);
    }

    std::shared_ptr<Outpour> outpour = std::make_shared<Outpour>();
    std::unique_ptr<RecordingServer> server;
    std::string url;
    CountingSink sink;
};

TEST_F(AnswerLimit, ABodyOfExactlyTheLimitArrivesWhole) {
    for (const Hostile kind : {Hostile::WithLength, Hostile::Chunked}) {
        SCOPED_TRACE(nameOf(kind));
        sink.received = 0;
        EXPECT_EQ(fetch(kind, kLimit).status, 200);
        EXPECT_EQ(sink.received, kLimit);
    }
}

TEST_F(AnswerLimit, OneByteOverIsRefusedNamingTheLimitAndNothingBeyondItArrives) {
    for (const Hostile kind : {Hostile::WithLength, Hostile::Chunked, Hostile::Endless, Hostile::Trickle}) {
        SCOPED_TRACE(nameOf(kind));
        sink.received = 0;
        try {
            fetch(kind, kLimit + 1);
            FAIL() << "an answer over the limit was taken";
        } catch (const web::AnswerTooLarge& error) {
            EXPECT_EQ(std::string(error.what()), "Falha ao acessar " + url + ": resposta maior que o limite de 64 KB");
        }
        EXPECT_LE(sink.received, kLimit);
    }
}

// The client stops reading an endless body at the limit and goes away: the server sees its writes fail, having
// sent no more than the limit plus what the sockets' buffers hold.
TEST_F(AnswerLimit, AnEndlessBodyIsCutOffAtTheLimit) {
    for (const Hostile kind : {Hostile::Endless, Hostile::Trickle}) {
        SCOPED_TRACE(nameOf(kind));
        outpour = std::make_shared<Outpour>();
        EXPECT_THROW(fetch(kind, 0), web::AnswerTooLarge);
        ASSERT_TRUE(outpour->waitUntilStopped()) << "the server is still sending";
        EXPECT_LT(outpour->sent(), 64 * web::kMiB);
        server.reset();
    }
}

TEST_F(AnswerLimit, AnAnnouncedLengthOverTheLimitIsRefusedBeforeAnyOfTheBody) {
    EXPECT_THROW(fetch(Hostile::AnnouncedOnly, 600 * web::kMiB, 512 * web::kMiB), web::AnswerTooLarge);
    EXPECT_EQ(sink.received, 0u);
}

TEST_F(AnswerLimit, ARequestWithoutABoundTakesAtMostTheJsonOne) {
    RecordingServer json([](const RecordedRequest&, httplib::Response& r) {
        r.set_content(std::string(web::kJsonAnswerLimit + 1, ' '), "application/json");
    });
    try {
        http.send({"GET", json.base() + "/cnpj", {}, {}});
        FAIL() << "a JSON answer over 1 MB was taken";
    } catch (const web::AnswerTooLarge& error) {
        EXPECT_NE(std::string(error.what()).find("resposta maior que o limite de 1 MB"), std::string::npos);
    }
}

TEST_F(AnswerLimit, AFailureOfTheSinkEndsTheTransferWithItsOwnError) {
    class FullDisk : public web::BodySink {
    public:
        void append(std::string_view) override { throw std::runtime_error("disco cheio"); }
    } full;
    server = std::make_unique<RecordingServer>(
        [this](const RecordedRequest&, httplib::Response& r) { hostileBody(r, Hostile::Endless, 0, outpour); });
    try {
        http.send({"GET", server->base() + "/x", {}, {}, kLimit}, full);
        FAIL() << "the sink's failure was lost";
    } catch (const web::TransportError& error) {
        FAIL() << "the sink's failure became a transport error: " << error.what();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "disco cheio");
    }
    EXPECT_TRUE(outpour->waitUntilStopped());
}

TEST(AnswerSize, IsWrittenInTheUnitThatDividesIt) {
    EXPECT_EQ(web::sizeText(16 * web::kMiB), "16 MB");
    EXPECT_EQ(web::sizeText(64 * web::kKiB), "64 KB");
    EXPECT_EQ(web::sizeText(1536 * web::kKiB), "1536 KB");
    EXPECT_EQ(web::sizeText(300), "300 bytes");
}

} // namespace
