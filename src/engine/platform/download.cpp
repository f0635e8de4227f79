/*
 * Runs http and https downloads alongside the frames. `Download` opens the network library on
 * first use and adds a `Transfer` to the list shared through `Service<Downloads>`; `PollDownloads`
 * then drives the whole group a step, marks the transfers that ended and calls their handlers. A
 * transfer that cannot start is finished from birth, so its handler too is called from a poll and
 * never from inside `Download`. Both functions use the list without a lock, so they belong on one
 * thread.
 */
#include "engine/platform/download.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <list>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/service.h"

namespace {

/// The network library by its stable name: the one that the headers belong to.
constexpr char kNetworkLibrary[] = "libcurl.so.4";

/// The network library's functions. It is opened at the first download, which most games never have: loaded with the
/// program, it and the libraries that it brings with it cost every game megabytes and a share of its start.
struct Network {
  CURLcode (*globalInit)(long flags);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL* request, CURLoption option, ...);
  void (*easyCleanup)(CURL* request);
  const char* (*easyStrerror)(CURLcode code);
  CURLM* (*multiInit)();
  CURLMcode (*multiAddHandle)(CURLM* group, CURL* request);
  CURLMcode (*multiRemoveHandle)(CURLM* group, CURL* request);
  CURLMcode (*multiPerform)(CURLM* group, int* running);
  CURLMsg* (*multiInfoRead)(CURLM* group, int* left);
  CURLMcode (*multiCleanup)(CURLM* group);
};

/// Null, with a warning the first time, when the library cannot be had. It stays loaded as long as the process.
const Network* OpenNetwork() {
  // The static runs the lambda once and remembers its answer, a failure included: later calls
  // neither try again nor warn again.
  static const Network* const network = []() -> const Network* {
    void* library = dlopen(kNetworkLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      LogWarning("cannot load {0}, so nothing can be downloaded", dlerror());
      return nullptr;
    }
    static Network functions;
    bool complete = true;
    // Deduces the function's type from the pointer that it fills. One missing symbol leaves
    // `complete` false for good, so a partly filled table is never handed out.
    const auto find = [&]<class Function>(Function*& function, const char* name) {
      function = reinterpret_cast<Function*>(dlsym(library, name));
      complete = complete && function;
    };
    find(functions.globalInit, "curl_global_init");
    find(functions.easyInit, "curl_easy_init");
    find(functions.easySetopt, "curl_easy_setopt");
    find(functions.easyCleanup, "curl_easy_cleanup");
    find(functions.easyStrerror, "curl_easy_strerror");
    find(functions.multiInit, "curl_multi_init");
    find(functions.multiAddHandle, "curl_multi_add_handle");
    find(functions.multiRemoveHandle, "curl_multi_remove_handle");
    find(functions.multiPerform, "curl_multi_perform");
    find(functions.multiInfoRead, "curl_multi_info_read");
    find(functions.multiCleanup, "curl_multi_cleanup");
    // `complete` is tested first, since `globalInit` may be null otherwise.
    if (complete && functions.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) return &functions;
    LogWarning("{0} is not the network library that the game was built for, so nothing can be downloaded",
               kNetworkLibrary);
    return nullptr;
  }();
  return network;
}

/// One download, which is part of `group` for as long as it lives. Without the network library it fails at once.
struct Transfer {
  Transfer(const Network* network, CURLM* group, const std::string& url, Handler<const DownloadResult&> done,
           DownloadLimits limits);
  Transfer(const Transfer&) = delete;
  ~Transfer() {
    if (!request) return;
    network->multiRemoveHandle(group, request);
    network->easyCleanup(request);
  }

  static std::size_t Receive(char* data, std::size_t, std::size_t size, void* self);
  void Finish(CURLcode code);

  const Network* network = nullptr;
  CURLM* group = nullptr;
  CURL* request = nullptr;
  Handler<const DownloadResult&> done;
  std::size_t mostBytes = 0;
  DownloadResult result;
  bool finished = false;
};

Transfer::Transfer(const Network* network, CURLM* group, const std::string& url, Handler<const DownloadResult&> done,
                   DownloadLimits limits)
    : network(network), group(group), done(std::move(done)), mostBytes(limits.bytes) {
  // Tested from left to right, so nothing is called through a null `network`. `request` stays null
  // on this path, which tells the destructor that there is nothing to release.
  if (!network || !group || !(request = network->easyInit())) {
    finished = true;
    result.error = "Nothing can be downloaded without the network library";
    return;
  }
  constexpr long kMostRedirects = 5;
  // libcurl copies the address, so `url` need not outlive this call, but it keeps `this`, so a
  // transfer must never move. `CURLOPT_FAILONERROR` makes a status of 400 or more a failure
  // instead of delivering the error page. The default 15 seconds become 15000 ms; the floor of 1
  // matters because libcurl reads 0 as no time limit.
  const auto set = network->easySetopt;
  set(request, CURLOPT_URL, url.c_str());
  set(request, CURLOPT_PROTOCOLS_STR, "http,https");
  set(request, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(request, CURLOPT_FOLLOWLOCATION, 1L);
  set(request, CURLOPT_MAXREDIRS, kMostRedirects);
  set(request, CURLOPT_FAILONERROR, 1L);
  set(request, CURLOPT_NOSIGNAL, 1L);
  set(request, CURLOPT_TIMEOUT_MS, std::max(1L, long{Round(limits.seconds * 1000)}));
  set(request, CURLOPT_WRITEFUNCTION, &Receive);
  set(request, CURLOPT_WRITEDATA, this);
  if (network->multiAddHandle(group, request) != CURLM_OK) Finish(CURLE_FAILED_INIT);
}

/// Taking less than is offered ends the transfer.
std::size_t Transfer::Receive(char* data, std::size_t, std::size_t size, void* self) {
  Transfer& transfer = *static_cast<Transfer*>(self);
  // With the default limit of 4194304 bytes and 4194300 held, a piece of 4 still fits, while one
  // of 5 is refused and nothing of it is kept.
  if (transfer.result.bytes.size() + size > transfer.mostBytes) return 0;
  transfer.result.bytes.append(data, size);
  return size;
}

void Transfer::Finish(CURLcode code) {
  finished = true;
  if (code == CURLE_OK) return;
  // `Receive` refuses data only above the limit, hence the wording for a write error. Replacing
  // the whole result also drops the bytes received so far.
  result = {{}, code == CURLE_WRITE_ERROR ? "The file is too large" : network->easyStrerror(code)};
}

struct Downloads {
  ~Downloads() {
    // Each transfer's destructor still uses the group, so the list is emptied before the group
    // goes; the members' own destruction would come too late.
    transfers.clear();
    if (group) network->multiCleanup(group);
  }

  /// Both made for the first download.
  const Network* network = nullptr;
  CURLM* group = nullptr;
  // A list, because its elements stay at the address that libcurl was given.
  std::list<Transfer> transfers;
};

}  // namespace

void Download(const std::string& url, Handler<const DownloadResult&> done, DownloadLimits limits) {
  Downloads& downloads = Service<Downloads>();
  if (!downloads.network && (downloads.network = OpenNetwork())) downloads.group = downloads.network->multiInit();
  downloads.transfers.emplace_back(downloads.network, downloads.group, url, std::move(done), limits);
}

void PollDownloads() {
  auto& [network, group, transfers] = Service<Downloads>();
  if (transfers.empty()) return;
  int left = 0;
  if (group) network->multiPerform(group, &left);
  while (const CURLMsg* message = group ? network->multiInfoRead(group, &left) : nullptr) {
    for (Transfer& transfer : transfers) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.request)
        transfer.Finish(message->data.result);
    }
  }
  for (Transfer& transfer : transfers) {
    // Emptying `done` first keeps a handler from being called twice, and marks the transfer for
    // removal below. A handler may call `Download`: appending to a list leaves this loop's
    // iterator valid.
    if (transfer.finished) std::exchange(transfer.done, nullptr)(transfer.result);
  }
  transfers.remove_if([](const Transfer& transfer) { return !transfer.done; });
}
