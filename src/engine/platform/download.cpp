#include "engine/platform/download.h"

#include <curl/curl.h>

#include <list>

#include "engine/base/numbers.h"
#include "engine/base/service.h"

namespace {

/// One download, which is part of `group` for as long as it lives.
struct Transfer {
  Transfer(CURLM* group, const std::string& url, Handler<const DownloadResult&> done, DownloadLimits limits);
  Transfer(const Transfer&) = delete;
  ~Transfer() {
    curl_multi_remove_handle(group, request);
    curl_easy_cleanup(request);
  }

  static std::size_t Receive(char* data, std::size_t, std::size_t size, void* self);
  void Finish(CURLcode code);

  CURLM* group = nullptr;
  CURL* request = curl_easy_init();
  Handler<const DownloadResult&> done;
  std::size_t mostBytes = 0;
  DownloadResult result;
  bool finished = false;
};

Transfer::Transfer(CURLM* group, const std::string& url, Handler<const DownloadResult&> done, DownloadLimits limits)
    : group(group), done(std::move(done)), mostBytes(limits.bytes) {
  constexpr long kMostRedirects = 5;
  curl_easy_setopt(request, CURLOPT_URL, url.c_str());
  curl_easy_setopt(request, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(request, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(request, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(request, CURLOPT_MAXREDIRS, kMostRedirects);
  curl_easy_setopt(request, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(request, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(request, CURLOPT_TIMEOUT_MS, std::max(1L, long{Round(limits.seconds * 1000)}));
  curl_easy_setopt(request, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(request, CURLOPT_WRITEDATA, this);
  if (curl_multi_add_handle(group, request) != CURLM_OK) Finish(CURLE_FAILED_INIT);
}

/// Taking less than is offered ends the transfer.
std::size_t Transfer::Receive(char* data, std::size_t, std::size_t size, void* self) {
  Transfer& transfer = *static_cast<Transfer*>(self);
  if (transfer.result.bytes.size() + size > transfer.mostBytes) return 0;
  transfer.result.bytes.append(data, size);
  return size;
}

void Transfer::Finish(CURLcode code) {
  finished = true;
  if (code != CURLE_OK) result = {{}, code == CURLE_WRITE_ERROR ? "The file is too large" : curl_easy_strerror(code)};
}

struct Downloads {
  ~Downloads() {
    transfers.clear();
    if (group) curl_multi_cleanup(group);
  }

  /// Made for the first download, which most games never have.
  CURLM* group = nullptr;
  std::list<Transfer> transfers;
};

}  // namespace

void Download(const std::string& url, Handler<const DownloadResult&> done, DownloadLimits limits) {
  [[maybe_unused]] static const CURLcode kStarted = curl_global_init(CURL_GLOBAL_DEFAULT);
  Downloads& downloads = Service<Downloads>();
  if (!downloads.group) downloads.group = curl_multi_init();
  downloads.transfers.emplace_back(downloads.group, url, std::move(done), limits);
}

void PollDownloads() {
  auto& [group, transfers] = Service<Downloads>();
  if (transfers.empty()) return;
  int left = 0;
  curl_multi_perform(group, &left);
  while (const CURLMsg* message = curl_multi_info_read(group, &left)) {
    for (Transfer& transfer : transfers) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.request)
        transfer.Finish(message->data.result);
    }
  }
  for (Transfer& transfer : transfers) {
    if (transfer.finished) std::exchange(transfer.done, nullptr)(transfer.result);
  }
  transfers.remove_if([](const Transfer& transfer) { return !transfer.done; });
}
