#include "platform/smtp_client.h"

#include "platform/transfer_loop.h"

namespace keyfold {
namespace {

constexpr std::size_t kLongestRefusal = 200;

class Submission final : public Transfer {
public:
    Submission(SmtpAccount account, const MailMessage& message, WallTime date)
        : account_(std::move(account)),
          sender_(message.sender_address),
          recipients_(ToCurlList({message.recipient})),
          text_(FormatMail(message, date)) {}

    void Prepare(CURL* handle) override {
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long{CURLUSESSL_ALL});
        // A connection that is kept says goodbye at exit, and waits for the answer.
        curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(handle, CURLOPT_USERNAME, account_.user_name.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, account_.password.c_str());
        curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender_.c_str());
        curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients_.get());
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, &OnRead);
        curl_easy_setopt(handle, CURLOPT_READDATA, this);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnReply);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    }

    /// The server's own words for the first thing that it refused, if any.
    [[nodiscard]] const std::string& Refusal() const { return refusal_; }

private:
    static std::size_t OnRead(char* buffer, std::size_t /*one*/, std::size_t capacity, void* context) {
        Submission& submission = *static_cast<Submission*>(context);
        const std::size_t size = submission.text_.copy(buffer, capacity, submission.sent_);
        submission.sent_ += size;
        return size;
    }

    static std::size_t OnReply(char* text, std::size_t /*one*/, std::size_t size, void* context) {
        std::string& refusal = static_cast<Submission*>(context)->refusal_;
        const std::string_view line(text, size);
        if (refusal.empty() && (line.starts_with('4') || line.starts_with('5')))
            refusal = line.substr(0, std::min(line.find_first_of("\r\n"), kLongestRefusal));
        return size;
    }

    SmtpAccount account_;
    std::string sender_;
    CurlList recipients_;
    std::string text_;
    std::size_t sent_ = 0;
    std::string refusal_;
};

std::string ServerUrl(const SmtpAccount& account, bool implicit_tls) {
    const bool is_bare_ipv6 = account.host.find(':') != std::string::npos && !account.host.starts_with('[');
    return (implicit_tls ? "smtps://" : "smtp://") +
           (is_bare_ipv6 ? '[' + account.host + ']' : account.host) + ':' + std::to_string(account.port);
}

}  // namespace

SmtpClient::SmtpClient(Scheduler& scheduler, std::filesystem::path ca_file, int implicit_tls_port)
    : clock_(scheduler.GetClock()),
      implicit_tls_port_(implicit_tls_port),
      loop_(std::make_unique<TransferLoop>(scheduler, std::move(ca_file))) {}

SmtpClient::~SmtpClient() = default;

Task<MailResult> SmtpClient::Send(SmtpAccount account, MailMessage message) {
    if (!IsMailAddress(message.sender_address))
        co_return {"The sender's address is not valid"};
    if (!IsMailAddress(message.recipient))
        co_return {"The recipient's address is not valid"};

    const std::string url = ServerUrl(account, account.port == implicit_tls_port_);
    const auto submission = std::make_shared<Submission>(std::move(account), message, clock_.Wall());
    std::string failure = co_await loop_->Run(url, kTimeout, submission);
    if (!failure.empty() && !submission->Refusal().empty())
        failure += " (" + submission->Refusal() + ')';
    co_return {std::move(failure)};
}

}  // namespace keyfold
