#include "tests/sync/cloud/test_browser.h"

#include <curl/curl.h>

#include "platform/worker.h"

namespace keyfold {
namespace {

constexpr long kPatienceSeconds = 60;

std::size_t Collect(char* piece, std::size_t /*one*/, std::size_t size, void* page) {
    static_cast<std::string*>(page)->append(piece, size);
    return size;
}

}  // namespace

Task<std::string> Browse(Scheduler& scheduler, std::string url, std::filesystem::path ca_file) {
    return RunOnWorker(scheduler, [url = std::move(url), ca_file = std::move(ca_file)] {
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
        std::string page;
        curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle.get(), CURLOPT_CAINFO, ca_file.c_str());
        curl_easy_setopt(handle.get(), CURLOPT_NOPROXY, "*");
        curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle.get(), CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, kPatienceSeconds);
        curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &page);
        const CURLcode outcome = curl_easy_perform(handle.get());
        return outcome == CURLE_OK ? page : curl_easy_strerror(outcome);
    });
}

std::function<bool(const std::string&)> ConsentingBrowser(Scheduler& scheduler,
                                                          std::filesystem::path ca_file) {
    return [&scheduler, ca_file = std::move(ca_file)](const std::string& url) {
        Browse(scheduler, url, ca_file);
        return true;
    };
}

}  // namespace keyfold
