#include "sync/cloud/auth/plugin_message_login.h"

#include <QStringList>

#include "sync/cloud/auth/login_route.h"

namespace keyfold {

PluginMessageLogin::PluginMessageLogin(Scheduler& scheduler, MessageRouter& router,
                                       const OAuthDialect& dialect, LoginCredentials& credentials)
    : scheduler_(scheduler),
      router_(router),
      receiver_name_(dialect.message_receiver_name),
      credentials_(credentials) {}

Task<AsyncResult<bool>> PluginMessageLogin::RunAsync() {
    Cleanup();
    receiver_.emplace(router_, receiver_name_).AddMessageHandler([this](const std::string& text) {
        OnAuthMessage(text);
    });
    deadline_ = scheduler_.CallAfter(LoginRoute::kWaitLimit, [this] { Finish(LoginRoute::TimedOut()); });
    return result_.emplace(scheduler_).GetTask();
}

void PluginMessageLogin::OnAuthMessage(const std::string& text) {
    if (result_)
        Finish(Accept(text));
}

AsyncResult<bool> PluginMessageLogin::Accept(const std::string& text) {
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (text.empty() || trimmed.toStdString().starts_with(kErrorMarker))
        return ApiException{LoginRoute::kErrorPrefix + text};

    const QStringList words = trimmed.split(' ', Qt::SkipEmptyParts);
    // The text itself is not quoted: it may well hold a code and its verifier.
    if (words.size() != 3)
        return ApiException{"Unexpected sign-in message: " + std::to_string(words.size()) + " words"};
    credentials_.Set(words[0].toStdString(), words[1].toStdString(), words[2].toStdString());
    return true;
}

void PluginMessageLogin::Finish(AsyncResult<bool> result) {
    deadline_ = {};
    receiver_.reset();
    if (result_)
        result_->Resolve(std::move(result));
    result_.reset();
}

}  // namespace keyfold
