#include "screens/lock/code/email_verification.h"

#include <set>

#include "platform/files.h"
#include "tests/screens/lock/lock_fixture.h"
#include "tests/support/fixtures.h"
#include "tests/support/mail_peer.h"

namespace keyfold {
namespace {

class EmailVerificationTest : public LockFixture {
protected:
    bool Send(const QString& address = kAccount) {
        return verification_.SendCode(address,
                                      [this](const MailResult& result) { results_.push_back(result); });
    }

    EmailVerification& verification_ =
        Compose<EmailVerification>("Node { active: false; EmailVerification { objectName: 'it' } }", "it");
    std::vector<MailResult> results_;
};

TEST_F(EmailVerificationTest, CodeMatchesOnceAndOnlyUntilItsDeadlineEvenWhileHidden) {
    EXPECT_FALSE(verification_.Verify(""));
    EXPECT_FALSE(Send(""));
    ASSERT_TRUE(Send());
    const QString code = mail_.LastCode();
    ui_.Advance(60s - 1ms);
    EXPECT_FALSE(Send());
    for (const QString& wrong : {QString(), code.left(5), QString(code + "2"), QString(" " + code)})
        EXPECT_FALSE(verification_.Verify(wrong));
    EXPECT_TRUE(verification_.Verify(code));
    EXPECT_FALSE(verification_.Verify(code));
    EXPECT_FALSE(verification_.Verify(""));

    ASSERT_TRUE(Send());
    ui_.Advance(60s);
    EXPECT_FALSE(verification_.Verify(mail_.LastCode()));
    EXPECT_FALSE(verification_.Verify(""));
    EXPECT_EQ(verification_.GetProgress(), 0);
    EXPECT_TRUE(Send());
}

TEST_F(EmailVerificationTest, CodesUseTheWholeAlphabetAndNoLookAlikes) {
    std::set<QChar> seen;
    for (int i = 0; i < 300; ++i) {
        verification_.Withdraw();
        Send();
        const QString code = mail_.LastCode();
        ASSERT_EQ(code.size(), 6);
        seen.insert(code.begin(), code.end());
    }
    EXPECT_EQ(seen.size(), 32);
    for (const QChar look_alike : QString("01lo"))
        EXPECT_FALSE(seen.contains(look_alike));
}

TEST_F(EmailVerificationTest, AnotherAddressReplacesTheCodeAndSilencesItsFailure) {
    mail_.hold = true;
    Send("first@example.org");
    const QString first = mail_.LastCode();
    ASSERT_TRUE(Send("second@example.org"));
    mail_.FailHeld();
    Settle();
    EXPECT_TRUE(results_.empty());
    EXPECT_FALSE(verification_.Verify(first));
    EXPECT_TRUE(verification_.Verify(mail_.LastCode()));
}

TEST_F(EmailVerificationTest, CountdownOnlyEverShrinks) {
    verification_.AdvanceCooldown();
    for (const Duration expected : {0s, 10s, 20s, 30s, 30s}) {
        verification_.Withdraw();
        Send();
        verification_.AdvanceCooldown();
        verification_.AdvanceCooldown();
        EXPECT_EQ(verification_.GetRemaining(), expected);
    }
    verification_.SetRemaining(31s);
    EXPECT_EQ(verification_.GetRemaining(), 30s);
    verification_.SetRemaining(4s);
    ui_.Advance(1s);
    EXPECT_DOUBLE_EQ(verification_.GetProgress(), 0.75);

    verification_.ResetCooldown();
    verification_.AdvanceCooldown();
    EXPECT_FALSE(verification_.Verify(mail_.LastCode()));
}

TEST_F(EmailVerificationTest, StoredSecretMustNotBeEmptyAndUsesUpTheCode) {
    EXPECT_FALSE(verification_.VerifyStoredSecret(""));
    UsePassword("");
    EXPECT_FALSE(verification_.VerifyStoredSecret(""));
    UsePassword("Secret");
    Send();
    EXPECT_FALSE(verification_.VerifyStoredSecret("secret"));
    EXPECT_TRUE(verification_.VerifyStoredSecret("Secret"));
    EXPECT_FALSE(verification_.Verify(mail_.LastCode()));
}

TEST_F(EmailVerificationTest, UnusableSettingsFailTheSendAndAreLogged) {
    mail_.sender.LoadSettings({"damaged", "", ""});
    EXPECT_FALSE(mail_.sender.ValidateSettings());
    mail_.sender.LoadSettings(EncipherMailSettings({"host", 587, "user", "from@example.org", "Name", ""}));
    Send();
    EXPECT_TRUE(results_.empty());
    Settle();
    ASSERT_EQ(results_.size(), 1);
    EXPECT_FALSE(results_[0].Succeeded());
    EXPECT_TRUE(mail_.mails.empty());
    EXPECT_NE(AsText(ReadBytes(rig_->log.Path())).find(results_[0].error), std::string_view::npos);
}

TEST_F(EmailVerificationTest, CodeAndAttachmentGoThroughARealServer) {
    const TestAuthority authority;
    const MailPeer peer(authority.Issue());
    const SmtpAccount account = peer.Account();
    SmtpClient client(scheduler_, authority.CaFile());
    MailSender sender(client, rig_->log);
    sender.LoadSettings(EncipherMailSettings(
        {account.host, account.port, account.user_name, "keyfold@example.org", "Keyfold", account.password}));
    stage_.Provide(sender);
    SetLanguage(Language::Japanese);

    Promise<MailResult> sent(scheduler_);
    const Task<MailResult> result = sent.GetTask();
    verification_.SendCode(kAccount, [&](const MailResult& outcome) { sent.Resolve(outcome); });
    ASSERT_EQ(rig_.Await(result).error, "");
    const ReceivedMail mail = peer.Received().at(0);
    EXPECT_EQ(mail.recipients, std::vector<std::string>{kAccount});
    EXPECT_EQ(mail.sender_name, "Keyfold");
    EXPECT_EQ(mail.subject, "Keyfold の確認コード: " + CodeIn(mail.body).toStdString());
    EXPECT_TRUE(verification_.Verify(CodeIn(mail.body)));

    Files::WriteAtomically(rig_.folder / "note.txt", AsBytes("attached"));
    for (const char* name : {"note.txt", "missing.txt"})
        ASSERT_EQ(rig_.Await(sender.Send(kAccount, "subject", "body", rig_.folder / name)).error, "");
    EXPECT_EQ(peer.Received().at(1).attachments.at("note.txt"), "attached");
    EXPECT_TRUE(peer.Received().at(2).attachments.empty());
}

}  // namespace
}  // namespace keyfold
