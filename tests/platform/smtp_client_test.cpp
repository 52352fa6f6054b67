/*
 * Sends mail through the client to a local peer and compares what arrives with what was composed.
 * The tests alter the fixture's message, account or client and then send through Deliver or
 * ErrorOfSending, which wait on the scheduler for the result. An empty error text means success;
 * otherwise the text must name the cause. The last tests freeze the peer in the middle of a mail,
 * to see that a timeout and a shutdown both get out of the wait.
 */
#include "platform/smtp_client.h"

#include <gmock/gmock.h>

#include "platform/random.h"
#include "tests/support/mail_peer.h"
#include "tests/support/network_fixture.h"

namespace keyfold {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::MatchesRegex;
using testing::Not;
using testing::SizeIs;

class SmtpClientTest : public NetworkFixture {
protected:
    std::string ErrorOfSending(const SmtpAccount& account) {
        return scheduler_.Await(smtp_->Send(account, message_)).error;
    }

    // Sends the current message and returns the newest mail that the peer holds. Had nothing
    // arrived, size() - 1 would wrap round to the largest index and at() would throw, instead of
    // an element being read that is not there.
    ReceivedMail Deliver() {
        EXPECT_EQ(ErrorOfSending(peer_.Account()), "");
        const std::vector<ReceivedMail> mails = peer_.Received();
        const ReceivedMail& mail = mails.at(mails.size() - 1);
        EXPECT_THAT(mail.defects, IsEmpty());
        return mail;
    }

    // Returns a send that is stuck halfway. The peer is told to freeze before the send starts, and
    // the wait for "Mail to" in its output keeps the caller from going on before the peer has got
    // that far.
    Task<MailResult> StartUnanswered() {
        peer_.FreezeAtNextMail();
        Task<MailResult> task = smtp_->Send(peer_.Account(), message_);
        EXPECT_TRUE(
            scheduler_.WaitUntil([&] { return peer_.Output().find("Mail to") != std::string::npos; }));
        return task;
    }

    MailPeer peer_{authority_.Issue()};
    // Held in an optional so that a test can rebuild the client with other arguments or destroy it
    // early. It is declared after the peer, and therefore destroyed before it.
    std::optional<SmtpClient> smtp_{std::in_place, scheduler_, authority_.CaFile()};
    MailMessage message_{.sender_address = "vault@example.org",
                         .sender_name = "Keyfold, Inc.",
                         .recipient = "o'neil+codes@example.net",
                         .subject = "Your code: ABC123",
                         .body = "ABC123\n"};
};

TEST_F(SmtpClientTest, MailArrivesWellFormed) {
    const ReceivedMail plain = Deliver();
    EXPECT_THAT(plain.recipients, ElementsAre(message_.recipient));
    EXPECT_EQ(plain.headers.at("To"), message_.recipient);
    EXPECT_EQ(plain.sender_address, message_.sender_address);
    EXPECT_EQ(plain.sender_name, message_.sender_name);
    EXPECT_EQ(plain.subject, message_.subject);
    EXPECT_EQ(plain.body, message_.body);
    // A fixed date can be expected here only because the client does not take it from the wall
    // clock.
    EXPECT_EQ(plain.headers.at("Date"), "Mon, 01 Jun 2026 00:00:00 +0000");
    EXPECT_THAT(plain.headers.at("Message-ID"), MatchesRegex("<.+@example.org>"));

    const std::string content(AsText(Random::Draw(200'000)));
    message_.sender_name = "金庫 \"Keyfold\"";
    // Longer than one encoded header line may be, so it has to be split without cutting a
    // multi-byte character. The tail looks like an encoded word already, but must come back as it
    // was typed.
    message_.subject = "a確認コードは ABC123 です。六十秒以内に入力してください🔑 =?UTF-8?B?QQ==?=";
    // A line with a single dot ends the mail in SMTP, so dots at the start of a line need escaping
    // on the way. The 2000 characters exceed the protocol's limit for one line.
    message_.body = "一行目\n.\n.dot\n" + std::string(2000, 'x');
    message_.attachment = {"記録 \"1\".log", ToBytes(content)};
    const ReceivedMail rich = Deliver();
    EXPECT_EQ(rich.sender_name, message_.sender_name);
    EXPECT_EQ(rich.subject, message_.subject);
    EXPECT_EQ(rich.body, message_.body);
    // Compared within EXPECT_TRUE, since EXPECT_EQ would print the 200,000 random bytes on a
    // mismatch.
    EXPECT_TRUE(rich.attachments.at(message_.attachment->file_name) == content);
    EXPECT_NE(rich.headers.at("Message-ID"), plain.headers.at("Message-ID"));
}

TEST_F(SmtpClientTest, NoTextAddsAHeaderOrARecipient) {
    // In raw headers the line break would end the field and start a Bcc field of its own.
    message_.subject = message_.sender_name = "Hi\r\nBcc: thief@example.com";
    const ReceivedMail mail = Deliver();
    EXPECT_THAT(mail.recipients, SizeIs(1));
    EXPECT_THAT(mail.headers, Not(Contains(Key("Bcc"))));
    EXPECT_EQ(mail.sender_address, message_.sender_address);

    for (const std::string address :
         {"a@example.org\r\nBcc: thief", "a@example.org>\r\nRCPT TO:<thief", "a@example.org,thief",
          "a@example.org@example.com", "A <a@example.org>", "a@", "a", ""}) {
        for (std::string* field : {&message_.recipient, &message_.sender_address}) {
            // Spoils one field at a time and puts the valid address back afterwards, so an error
            // can come only from the field under test.
            const std::string valid = std::exchange(*field, address);
            EXPECT_THAT(ErrorOfSending(peer_.Account()), HasSubstr("address is not valid")) << address;
            *field = valid;
        }
    }
}

TEST_F(SmtpClientTest, SpeaksTlsFromTheFirstByteOnThePortForIt) {
    const MailPeer peer(authority_.Issue(), MailPeer::Tls::Implicit);
    // The new client gets this peer's port as the one on which TLS starts at once, without a
    // STARTTLS exchange before it.
    smtp_.emplace(scheduler_, authority_.CaFile(), peer.Account().port);
    EXPECT_EQ(ErrorOfSending(peer.Account()), "");
    EXPECT_THAT(peer.Received(), SizeIs(1));
}

TEST_F(SmtpClientTest, SendsNothingWithoutTrustedTls) {
    for (const ServerIdentity& identity : {authority_.IssueUntrusted(), authority_.IssueForWrongHost()})
        EXPECT_THAT(ErrorOfSending(MailPeer(identity).Account()), HasSubstr("certificate"));

    // A server without TLS: the client must give up and name STARTTLS, not log in over the open
    // connection.
    PeerProcess plain;
    plain.Start(PeerProcess::kPython,
                {"-m", "aiosmtpd", "-n", "-l", "127.0.0.1:" + std::to_string(plain.Port())});
    EXPECT_THAT(ErrorOfSending({"127.0.0.1", plain.Port(), "user", "password"}), HasSubstr("STARTTLS"));
}

TEST_F(SmtpClientTest, FailureCarriesItsReason) {
    SmtpAccount account = peer_.Account();
    account.password = "wrong secret";
    // 535 is the SMTP reply for a failed login. The reply has to reach the error text, but the
    // password, which contains "secret", must not.
    EXPECT_THAT(ErrorOfSending(account), AllOf(HasSubstr("535"), Not(HasSubstr("secret"))));
    peer_.Stop();
    EXPECT_THAT(ErrorOfSending(peer_.Account()), HasSubstr("connect"));
}

TEST_F(SmtpClientTest, MailThatIsNeverAcknowledgedTimesOut) {
    const Task<MailResult> task = StartUnanswered();
    scheduler_.SetWaitsForThreads(false);
    // The time is virtual, so the whole timeout passes without the test sitting it out.
    scheduler_.Advance(SmtpClient::kTimeout);
    EXPECT_THAT(scheduler_.Await(task).error, HasSubstr("Timeout"));
}

TEST_F(SmtpClientTest, ExitDoesNotWaitForTheAcknowledgement) {
    StartUnanswered();
    // Measured with the real clock, as the question is how long the exit actually blocks while the
    // peer stays silent.
    const auto start = std::chrono::steady_clock::now();
    scheduler_.Shutdown();
    smtp_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

}  // namespace
}  // namespace keyfold
