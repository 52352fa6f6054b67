/*
 * Runs the imitation service as a separate Python process and steers it with small HTTP commands.
 * The constructor starts the process and asks for the origin, from which `Describe` builds the
 * URLs that a client uses. The other operations turn their arguments into one `Command` each, so
 * the files, faults and journal live in the process and not in this object.
 */
#include "tests/sync/cloud/cloud_stand_in.h"

#include <sstream>

#include <QTcpSocket>

#include "sealing/secure_config.h"
#include "tests/support/fixtures.h"
#include "vault/app_state.h"

namespace keyfold {
namespace {

std::string FolderPath() {
    return "/" + std::string(AppState::kRemoteFolderName);
}

std::string FilePath(const std::string& name) {
    return FolderPath() + "/" + name;
}

// Gives an empty list for no text, so listing an absent folder yields no names. A line break at
// the end adds no empty line: "a\nb\n" gives two.
std::vector<std::string> Lines(const std::optional<std::string>& text) {
    std::istringstream stream(text.value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

CloudStandIn::CloudStandIn(SyncMode target, const ServerIdentity& identity) : target_(target) {
    // `-B` keeps Python from writing bytecode files beside the scripts.
    server_.Start(PeerProcess::kPython, {"-B", SourcePath("tests/sync/cloud/stand_in"), LetterOf(target),
                                         std::to_string(server_.Port()), identity.certificate, identity.key});
    origin_ = Command("origin").value();
}

std::string CloudStandIn::LetterOf(SyncMode target) {
    return target == SyncMode::TargetA ? "A" : target == SyncMode::TargetB ? "B" : "C";
}

void CloudStandIn::Describe(CloudSettings& settings, SealedBlob& blob) const {
    const SecureConfig secure(blob);
    ProviderSettings& own = target_ == SyncMode::TargetA   ? settings.a
                            : target_ == SyncMode::TargetB ? settings.b
                                                           : settings.c;
    own.authorize_url = origin_ + "/authorize";
    own.token_url = origin_ + "/token";
    own.scope = "https://files.test/own files";
    own.upload_url = origin_ + "/upload";
    // The space, `&`, `+`, `/` and `=` in these credentials have a meaning in a form or URL, so a
    // client that fails to encode them sends other values.
    own.protected_client_id = secure.Protect("client id&1");
    if (target_ != SyncMode::TargetB)
        own.protected_client_secret = secure.Protect("SECRET+client/=");

    if (target_ == SyncMode::TargetA) {
        own.api_url = origin_ + "/api/files";
        // Appends to the common value, giving `/upload/files` for A alone.
        own.upload_url += "/files";
        own.folder_type = R"(application/x-test's\folder)";
        return;
    }
    // Replaces the ports that the settings came with by reserved ones, so that tests running in
    // parallel do not compete for a redirect port.
    own.loopback_ports.clear();
    for (const PeerProcess& reservation : redirect_ports_)
        own.loopback_ports.push_back(reservation.Port());
    if (target_ == SyncMode::TargetB) {
        own.download_url = origin_ + "/download";
        own.delete_url = origin_ + "/delete";
        own.argument_header = "Test-Arguments";
    } else {
        own.api_url = origin_ + "/api";
    }
}

std::optional<Bytes> CloudStandIn::Read(const std::string& name) const {
    const std::optional<std::string> content = Command("read", {{"path", FilePath(name)}});
    return content ? std::optional(ToBytes(*content)) : std::nullopt;
}

void CloudStandIn::Write(const std::string& name, ByteView content) {
    Command("put", {{"path", FilePath(name)}}, content);
}

void CloudStandIn::Add(const std::string& name, ByteView content, const std::string& modified) {
    Command("add", {{"path", FilePath(name)}, {"modified", modified}}, content);
}

void CloudStandIn::Remove(const std::string& name) {
    // `value` throws when the file does not exist, so a test cannot go on in the belief that it
    // removed something.
    Command("remove", {{"path", FilePath(name)}}).value();
}

void CloudStandIn::RemoveFolder() {
    Command("remove", {{"path", FolderPath()}}).value();
}

std::vector<std::string> CloudStandIn::Names() const {
    return Lines(Command("list", {{"path", FolderPath()}}));
}

std::vector<std::string> CloudStandIn::RootNames() const {
    return Lines(Command("list", {{"path", ""}}));
}

void CloudStandIn::Inject(const Fault& fault) {
    Command("inject",
            {{"pattern", fault.pattern},
             {"status", std::to_string(fault.status)},
             {"delivery", fault.delivery},
             {"times", std::to_string(fault.times)},
             {"location", fault.location}},
            AsBytes(fault.body));
}

std::vector<std::string> CloudStandIn::TakeRequests() {
    return Lines(Command("take-journal"));
}

std::optional<std::string> CloudStandIn::Command(const std::string& name, const Url::Pairs& arguments,
                                                 ByteView body) const {
    QTcpSocket socket;
    // Does not wait for the connection: Qt buffers what is written meanwhile and sends it during
    // the wait below, without an event loop.
    socket.connectToHost(QHostAddress::LocalHost, server_.Port());
    socket.write(QByteArray::fromStdString("POST /" + name + "?" + Url::EncodePairs(arguments) +
                                           " HTTP/1.0\r\nContent-Length: " + std::to_string(body.size()) +
                                           "\r\n\r\n" + std::string(AsText(body))));
    std::string reply;
    // The reply's length is not parsed; its end is the close of the connection. A silent peer ends
    // the loop too, after Qt's default of 30 seconds.
    while (socket.waitForReadyRead())
        reply += socket.readAll().toStdString();

    if (reply.starts_with("HTTP/1.1 404"))
        return std::nullopt;
    // An empty or broken reply also ends here, as it lacks the expected start. The process's own
    // output goes into the message to show the cause.
    if (!reply.starts_with("HTTP/1.1 200"))
        throw std::runtime_error("the stand-in did not carry out " + name + ":\n" + reply + server_.Output());
    constexpr std::string_view kEndOfHead = "\r\n\r\n";
    // In "HTTP/1.1 200 OK\r\n\r\nabc" the blank line is found at 15, so the body starts at 19.
    return reply.substr(reply.find(kEndOfHead) + kEndOfHead.size());
}

}  // namespace keyfold
