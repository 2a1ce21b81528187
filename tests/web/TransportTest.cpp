// The libcurl client: what goes on the wire, and every way of getting no answer ends in a transport error.
#include "WebFixture.h"

using namespace gondar;
using namespace gondar::testing;

TEST_F(WebTest, PostSendsMethodHeadersAndBodyAsGiven) {
    RecordingServer server([](const RecordedRequest&, httplib::Response& r) {
        r.status = 404;
        r.set_content("nada", "text/plain");
    });
    // The braces give method, address, headers and body in that order. A 404 is still an answer,
    // so send returns it with its body instead of throwing.
    const auto answer =
        http.send({"POST", server.base() + "/a/b", {{"X-Um", "1"}, {"content-type", "text/x"}}, "corpo"});
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.body, "nada");
    const auto sent = server.requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/a/b");
    EXPECT_EQ(sent.body, "corpo");
    EXPECT_EQ(sent.header("X-Um"), "1");
    // Header names ignore case, and the given type must replace the form type that libcurl puts on
    // a POST by default.
    EXPECT_EQ(sent.header("Content-Type"), "text/x");
    // libcurl can add "Expect: 100-continue" by itself and hold the body back for an interim
    // answer, so none may reach the server.
    EXPECT_EQ(sent.headerCount("Expect"), 0u);
}

TEST_F(WebTest, RefusedConnectionIsATransportError) {
    EXPECT_THROW(http.send({"GET", refusedBase() + "/x", {}, {}}), web::TransportError);
}

TEST_F(WebTest, ServerThatNeverAnswersTimesOut) {
    SilentServer silent;
    try {
        // The fixture's client allows 1000 and 1500 ms, which bounds how long this call can block.
        http.send({"GET", silent.base() + "/x", {}, {}});
        FAIL() << "a silent server gave an answer";
    } catch (const web::TransportError& error) {
        // rfind from position 0 tests the start only, so further detail may follow the address.
        EXPECT_EQ(std::string(error.what()).rfind("Tempo esgotado ao acessar " + silent.base() + "/x", 0), 0u)
            << error.what();
    }
}

TEST_F(WebTest, ProxyOfTheEnvironmentCarriesTheRequest) {
    RecordingServer proxy;
    ::setenv("http_proxy", proxy.base().c_str(), 1);
    // Names under .invalid never resolve, so the request can only arrive by way of the proxy. The
    // variable must be set in the body, since the fixture's constructor clears it.
    http.send({"GET", "http://gondar-servico.invalid/consulta", {}, {}});
    ::unsetenv("http_proxy");
    // The variable is removed before this check because ASSERT_EQ leaves the test at once and the
    // environment belongs to the whole process.
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.requests()[0].header("Host"), "gondar-servico.invalid");
}

TEST_F(WebTest, OnlyHttpAndHttpsAreFetched) {
    EXPECT_THROW(http.send({"GET", "file:///etc/hostname", {}, {}}), web::TransportError);
}

TEST_F(WebTest, ARequestForHttpsOnlyFollowsNoRedirectToPlainHttp) {
    // The proxy stands for the network, answering for every host: the first host sends the request on to another.
    RecordingServer proxy([](const RecordedRequest& request, httplib::Response& response) {
        if (request.header("Host") == "origem.invalid")
            response.set_redirect("http://destino.invalid/Gondar");
        else
            response.set_content("de outro lugar", "text/plain");
    });
    ::setenv("http_proxy", proxy.base().c_str(), 1);
    const auto ordinary = http.send({"GET", "http://origem.invalid/Gondar", {}, {}});
    // HttpsOnly limits the redirect, not the first address: this plain http request is still sent,
    // and the throw comes from the hop to destino.invalid.
    EXPECT_THROW(
        http.send({"GET", "http://origem.invalid/Gondar", {}, {}, web::kJsonAnswerLimit, web::Redirects::HttpsOnly}),
        web::TransportError);
    ::unsetenv("http_proxy");
    EXPECT_EQ(ordinary.body, "de outro lugar");
    // The ordinary call makes two requests, origem then destino, and the restricted one makes only
    // the first. A fourth request would mean that the redirect was followed.
    ASSERT_EQ(proxy.requests().size(), 3u);
    EXPECT_EQ(proxy.requests()[1].header("Host"), "destino.invalid");
    EXPECT_EQ(proxy.requests()[2].header("Host"), "origem.invalid");
}
