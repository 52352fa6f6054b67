#include "platform/transfer_loop.h"

#include <array>
#include <atomic>
#include <csignal>
#include <thread>

#include <openssl/x509.h>

#include "platform/transfer_sockets.h"
#include "platform/url.h"
#include "platform/worker.h"

namespace keyfold {
namespace {

/// Less than this within a time-out is silence, so that a server cannot hold a transfer by dripping bytes.
constexpr curl_off_t kLeastProgress = 1024;
constexpr curl_off_t kBytesPerSecond = TransferLoop::kBytesPerSecondOfAllowance;
constexpr int kIdlePollMilliseconds = 3'600'000;

void BlockBrokenPipeSignal() {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

void Trust(CURL* handle, const std::filesystem::path& ca_file) {
    // The file takes the place of the system's bundle; the system's folder holds the same authorities.
    const char* const folder = curl_version_info(CURLVERSION_NOW)->capath;
    curl_easy_setopt(handle, CURLOPT_CAINFO, ca_file.c_str());
    curl_easy_setopt(handle, CURLOPT_CAPATH, folder != nullptr ? folder : X509_get_default_cert_dir());
}

}  // namespace

CurlList ToCurlList(const std::vector<std::string>& texts) {
    CurlList list;
    for (const std::string& text : texts)
        list.reset(curl_slist_append(list.release(), text.c_str()));
    return list;
}

/// A transfer on its way: run by the loop's thread, watched by the main thread.
class TransferLoop::Job {
public:
    Job(Scheduler& scheduler, std::string url, Duration timeout, std::shared_ptr<Transfer> transfer)
        : clock_(scheduler.GetClock()),
          url_(std::move(url)),
          timeout_(timeout),
          started_(clock_.Monotonic()),
          transfer_(std::move(transfer)),
          outcome_(scheduler),
          allowance_(timeout) {
        RenewDeadline();
    }

    [[nodiscard]] Task<std::string> GetTask() const { return outcome_.GetTask(); }
    [[nodiscard]] Duration TimeLeft() const {
        return std::min(deadline_.load(), started_ + allowance_.load()) - clock_.Monotonic();
    }
    [[nodiscard]] bool IsGivenUp() const { return given_up_; }
    void GiveUp() { given_up_ = true; }

    void Prepare(CURL* handle, const std::filesystem::path& ca_file) {
        curl_easy_setopt(handle, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_.data());
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        // Without it, dropping a transfer waits for a name lookup that hangs.
        curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(handle, CURLOPT_SSLVERSION, long{CURL_SSLVERSION_TLSv1_2});
        curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &OnConnected);
        curl_easy_setopt(handle, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        if (!ca_file.empty())
            Trust(handle, ca_file);
        if (const auto origin = Url::OriginOf(url_); origin && Url::IsLoopback(*origin))
            curl_easy_setopt(handle, CURLOPT_PROXY, "");
        transfer_->Prepare(handle);
    }

    /// The reason of the failure, or an empty text.
    [[nodiscard]] std::string Conclude(CURL* handle, CURLcode code) {
        if (code != CURLE_OK && given_up_ && clock_.Monotonic() >= started_ + allowance_.load())
            return "Timeout: the transfer takes too long";
        if (code != CURLE_OK && given_up_)
            return "Timeout: the server does not answer";
        if (code != CURLE_OK) {
            transfer_->ConcludeFailure(handle, code);
            return error_.front() != '\0' ? error_.data() : curl_easy_strerror(code);
        }
        transfer_->Conclude(handle);
        return {};
    }

    void Report(std::string failure) { outcome_.Resolve(std::move(failure)); }

private:
    static int OnConnected(void* job, char* /*remote*/, char* /*local*/, int /*remote_port*/, int /*port*/) {
        static_cast<Job*>(job)->RenewDeadline();
        return CURL_PREREQFUNC_OK;
    }

    static int OnProgress(void* context, curl_off_t due, curl_off_t received, curl_off_t to_send,
                          curl_off_t sent) {
        Job& job = *static_cast<Job*>(context);
        job.Allow(std::max(due, received) + std::max(to_send, sent));
        if (std::abs(received + sent - job.moved_) >= kLeastProgress) {
            job.moved_ = received + sent;
            job.RenewDeadline();
        }
        // libcurl waits for a mail server's last words without returning to the loop.
        return job.given_up_ ? 1 : 0;
    }

    void RenewDeadline() { deadline_ = clock_.Monotonic() + timeout_; }

    /// The sizes only ever grow, and so does the time that the transfer may take.
    void Allow(curl_off_t size) {
        const auto extra = std::chrono::duration_cast<Duration>(
            std::chrono::duration<double>(static_cast<double>(size) / static_cast<double>(kBytesPerSecond)));
        if (timeout_ + extra > allowance_.load())
            allowance_ = timeout_ + extra;
    }

    const Clock& clock_;
    const std::string url_;
    const Duration timeout_;
    const Duration started_;
    const std::shared_ptr<Transfer> transfer_;
    Handover<std::string> outcome_;
    std::array<char, CURL_ERROR_SIZE> error_{};
    curl_off_t moved_ = 0;
    std::atomic<Duration> deadline_;
    std::atomic<Duration> allowance_;
    std::atomic<bool> given_up_ = false;
};

class TransferLoop::Thread {
public:
    explicit Thread(std::filesystem::path ca_file) : ca_file_(std::move(ca_file)) {}

    ~Thread() {
        thread_.request_stop();
        sockets_.BreakAll();
        Wake();
    }

    void Add(std::shared_ptr<Job> job) {
        {
            const std::scoped_lock lock(mutex_);
            arrivals_.push_back(std::move(job));
        }
        Wake();
    }

    void Wake() {
        const std::scoped_lock lock(mutex_);
        if (multi_ != nullptr)
            curl_multi_wakeup(multi_);
    }

private:
    void Serve(const std::stop_token& stop) {
        BlockBrokenPipeSignal();
        curl_global_init(CURL_GLOBAL_DEFAULT);
        ExchangeMulti(curl_multi_init());
        while (!stop.stop_requested()) {
            StartArrivals();
            int count = 0;
            curl_multi_perform(multi_, &count);
            while (const CURLMsg* done = curl_multi_info_read(multi_, &count))
                End(done->easy_handle, done->data.result);
            EndGivenUp();
            curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
        }
        for (const auto& [handle, job] : running_)
            Release(handle);
        curl_multi_cleanup(ExchangeMulti(nullptr));
        curl_global_cleanup();
    }

    CURLM* ExchangeMulti(CURLM* multi) {
        const std::scoped_lock lock(mutex_);
        return std::exchange(multi_, multi);
    }

    void StartArrivals() {
        const std::scoped_lock lock(mutex_);
        for (std::shared_ptr<Job>& job : std::exchange(arrivals_, {})) {
            CURL* const handle = curl_easy_init();
            sockets_.Serve(handle);
            job->Prepare(handle, ca_file_);
            curl_multi_add_handle(multi_, handle);
            running_.emplace(handle, std::move(job));
        }
    }

    void EndGivenUp() {
        for (auto next = running_.begin(); next != running_.end();) {
            if (const auto& [handle, job] = *next++; job->IsGivenUp())
                End(handle, CURLE_OPERATION_TIMEDOUT);
        }
    }

    void End(CURL* handle, CURLcode code) {
        const std::shared_ptr<Job> job = std::move(running_.extract(handle).mapped());
        std::string failure = job->Conclude(handle, code);
        Release(handle);
        job->Report(std::move(failure));
    }

    void Release(CURL* handle) {
        curl_multi_remove_handle(multi_, handle);
        curl_easy_cleanup(handle);
    }

    const std::filesystem::path ca_file_;
    std::map<CURL*, std::shared_ptr<Job>> running_;
    TransferSockets sockets_;

    std::mutex mutex_;
    std::vector<std::shared_ptr<Job>> arrivals_;
    CURLM* multi_ = nullptr;

    std::jthread thread_{[this](const std::stop_token& stop) { Serve(stop); }};
};

TransferLoop::TransferLoop(Scheduler& scheduler, std::filesystem::path ca_file)
    : scheduler_(scheduler), ca_file_(std::move(ca_file)) {}

TransferLoop::~TransferLoop() = default;

Task<std::string> TransferLoop::Run(std::string url, Duration timeout, std::shared_ptr<Transfer> transfer) {
    if (!thread_)
        thread_ = std::make_unique<Thread>(ca_file_);
    const auto job = std::make_shared<Job>(scheduler_, std::move(url), timeout, std::move(transfer));
    Task<std::string> outcome = job->GetTask();
    Timer watchdog;
    thread_->Add(job);
    Watch(*job, watchdog);
    co_return co_await std::move(outcome);
}

void TransferLoop::Watch(Job& job, Timer& watchdog) {
    if (const Duration left = job.TimeLeft(); left > Duration::zero()) {
        watchdog = scheduler_.CallAfter(left, [this, &job, &watchdog] { Watch(job, watchdog); });
    } else {
        job.GiveUp();
        thread_->Wake();
    }
}

}  // namespace keyfold
