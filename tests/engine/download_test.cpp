#include "engine/platform/download.h"

#include <netinet/in.h>
#include <unistd.h>

#include "support/engine_test.h"

namespace {

/// A loopback server, served between the frames.
class Downloads : public EngineTest {
 protected:
  Downloads() {
    setenv("no_proxy", "127.0.0.1", true);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  ~Downloads() override { close(listener); }

  /// With no `reply` the server stays silent.
  DownloadResult Fetch(const std::string& from, const std::string& reply, DownloadLimits limits = {}) {
    std::optional<DownloadResult> result;
    Download(from, {&owner, [&](const DownloadResult& done) { result = done; }}, limits);
    int client = -1;
    for (char request[1024]; !result; Frames(1)) {
      if (client < 0) client = accept(listener, nullptr, nullptr);
      if (reply.empty() || recv(client, request, sizeof request, MSG_DONTWAIT) <= 0) continue;
      send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      shutdown(client, SHUT_WR);
    }
    close(client);
    return *result;
  }

  Object owner;
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  std::string url;
};

TEST_F(Downloads, DeliverOnlyWholeAnswersWithinTheLimits) {
  const std::string picture = "HTTP/1.0 200 OK\r\n\r\npicture";
  EXPECT_EQ(Fetch(url, picture).bytes, "picture");
  EXPECT_FALSE(Fetch(url, picture, {.bytes = 6}).Succeeded());
  EXPECT_FALSE(Fetch(url, "", {.seconds = 0.05f}).Succeeded());
  EXPECT_FALSE(Fetch("file:///etc/passwd", "").Succeeded());
  for (const char* reply : {"HTTP/1.0 404 Not Found\r\n\r\nsorry", "HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nhalf",
                            "HTTP/1.0 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n"}) {
    const DownloadResult result = Fetch(url, reply);
    EXPECT_TRUE(!result.Succeeded() && result.bytes.empty()) << reply;
  }
}

}  // namespace
