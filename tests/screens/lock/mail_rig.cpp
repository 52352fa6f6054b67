#include "tests/screens/lock/mail_rig.h"

#include <QRegularExpression>

#include "scene/stage.h"

namespace keyfold {

QString CodeIn(const std::string& body) {
    return QRegularExpression("\n(\\w{6})\n").match(QString::fromStdString(body)).captured(1);
}

MailRig::MailRig(Stage& stage, FileLog& log) : sender(*this, log), scheduler_(stage.GetScheduler()) {
    sender.LoadSettings(
        EncipherMailSettings({"127.0.0.1", 587, "user", "keyfold@example.org", "Keyfold", "secret"}));
    stage.Provide(sender);
}

Task<MailResult> MailRig::Send(SmtpAccount /*account*/, MailMessage message) {
    mails.push_back(std::move(message));
    if (hold)
        co_return co_await held_.emplace_back(scheduler_).GetTask();
    co_return MailResult{};
}

void MailRig::FailHeld() {
    held_.at(0).Resolve({"refused"});
    held_.pop_front();
}

}  // namespace keyfold
