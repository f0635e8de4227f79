#pragma once

#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

/// A web server on this computer that never blocks, so a test can run it between frames.
class LoopbackServer {
 public:
  LoopbackServer() {
    setenv("no_proxy", "127.0.0.1", true);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0) return;
    listen(listener_, 1);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  LoopbackServer(const LoopbackServer&) = delete;
  ~LoopbackServer() {
    HangUp();
    close(listener_);
  }

  /// Answers the request, if one has come. With no `reply` it stays silent.
  void Serve(const std::string& reply) {
    if (client_ < 0) client_ = accept(listener_, nullptr, nullptr);
    char request[1024];
    if (reply.empty() || recv(client_, request, sizeof request, MSG_DONTWAIT) <= 0) return;
    send(client_, reply.data(), reply.size(), MSG_NOSIGNAL);
    shutdown(client_, SHUT_WR);
  }

  void HangUp() {
    if (client_ >= 0) close(client_);
    client_ = -1;
  }

  std::string url;

 private:
  const int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int client_ = -1;
};
