/*
 * Runs downloads against a loopback server and checks that bytes arrive only from a complete,
 * successful answer within the size and time limits.
 */
#include "engine/platform/download.h"

#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace {

class Downloads : public EngineTest {
 protected:
  /// With no `reply` the server stays silent.
  DownloadResult Fetch(const std::string& from, const std::string& reply, DownloadLimits limits = {}) {
    std::optional<DownloadResult> result;
    Download(from, {&owner, [&](const DownloadResult& done) { result = done; }}, limits);
    // The result comes through the callback, so frames and server take turns until it is there.
    for (; !result; Frames(1)) server.Serve(reply);
    server.HangUp();
    return *result;
  }

  Object owner;
  LoopbackServer server;
  const std::string url = server.url;
};

TEST_F(Downloads, DeliverOnlyWholeAnswersWithinTheLimits) {
  const std::string picture = "HTTP/1.0 200 OK\r\n\r\npicture";
  EXPECT_EQ(Fetch(url, picture).bytes, "picture");
  // "picture" has 7 bytes, one more than allowed.
  EXPECT_FALSE(Fetch(url, picture, {.bytes = 6}).Succeeded());
  EXPECT_FALSE(Fetch(url, "", {.seconds = 0.05f}).Succeeded());
  EXPECT_FALSE(Fetch("file:///etc/passwd", "").Succeeded());
  // An error status, 4 bytes where 9 were promised, and a redirect to a local file.
  for (const char* reply : {"HTTP/1.0 404 Not Found\r\n\r\nsorry", "HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nhalf",
                            "HTTP/1.0 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n"}) {
    const DownloadResult result = Fetch(url, reply);
    EXPECT_TRUE(!result.Succeeded() && result.bytes.empty()) << reply;
  }
}

}  // namespace
