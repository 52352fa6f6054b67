/*
 * Steers a Python https server through files in the folder it runs in. Replies and requests are
 * numbered alike from 0, while rules for a method, faults, holds and the upstream port are files
 * with fixed names. Named pipes let a test release a body piece by piece. The server's notes on
 * its requests come back the same way, through `Requests`.
 */
#include "tests/support/scripted_server.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/json.h"
#include "tests/support/fixtures.h"

namespace keyfold {
namespace {

// Indexed by `Then`, so both must keep the same order: `Then::Stall` is 2 and gives "stall".
constexpr std::array kEndings = {"keep", "close", "stall", "repeat", "pass"};

// Leaves out the empty line that ends the headers, so that a caller can add more of them first.
// Each caller must then write that line itself.
std::string Head(int status, std::size_t length) {
    return "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Length: " + std::to_string(length) +
           "\r\n";
}

}  // namespace

ScriptedServer::ScriptedServer(const ServerIdentity& identity) {
    process_.Start(PeerProcess::kPython,
                   {SourcePath("tests/support/scripted_server.py"), std::to_string(process_.Port()),
                    identity.certificate, identity.key});
}

// `target` follows the port directly, so it has to begin with a slash.
std::string ScriptedServer::Url(const std::string& target) const {
    return "https://127.0.0.1:" + std::to_string(process_.Port()) + target;
}

void ScriptedServer::Reply(int status, const std::string& body) {
    ReplyRaw(Head(status, body.size()) + "\r\n" + body, Then::KeepOpen);
}

void ScriptedServer::Redirect(int status, const std::string& location) {
    ReplyRaw(Head(status, 0) + "Location: " + location + "\r\n\r\n", Then::KeepOpen);
}

void ScriptedServer::ReplyRaw(const std::string& bytes, Then then) {
    // The first line says what comes after the reply, and the rest goes out as it is. `Reply(200,
    // "hi")` writes "keep", then a head with `Content-Length: 2`, an empty line and "hi". The
    // stream closes at the end of the statement, so the file is complete on return.
    NextReply() << kEndings.at(static_cast<std::size_t>(then)) << '\n' << bytes;
}

void ScriptedServer::ReplyToEvery(const std::string& method, const std::string& bytes, Then then) {
    // Written aside and moved, so that the server never reads half a rule.
    const std::filesystem::path draft = process_.Folder() / "rule-draft";
    std::ofstream(draft) << kEndings.at(static_cast<std::size_t>(then)) << '\n' << bytes;
    // Within one folder a rename is a single step and replaces an earlier rule for the same
    // method.
    std::filesystem::rename(draft, process_.Folder() / ("every-" + method));
}

void ScriptedServer::ReplyToEvery(const std::string& method, int status) {
    ReplyToEvery(method, Head(status, 0) + "\r\n", Then::KeepOpen);
}

void ScriptedServer::StopReplyingToEvery(const std::string& method) {
    std::filesystem::remove(process_.Folder() / ("every-" + method));
}

void ScriptedServer::Hold(const std::string& method) {
    // The empty file is itself the signal; it is there as soon as the temporary stream has opened
    // it.
    std::ofstream(process_.Folder() / ("hold-" + method));
}

void ScriptedServer::Release(const std::string& method) {
    std::filesystem::remove(process_.Folder() / ("hold-" + method));
}

void ScriptedServer::FailShare(std::uint32_t seed, double share) {
    const std::filesystem::path draft = process_.Folder() / "faults-draft";
    // A seed of 7 and a share of 0.25 become "7 0.25".
    std::ofstream(draft) << seed << ' ' << share;
    std::filesystem::rename(draft, process_.Folder() / "faults");
}

void ScriptedServer::StopFailing() {
    std::filesystem::remove(process_.Folder() / "faults");
}

// `replies_` is the number of the request that the next reply will answer. If requests 0 to 2 were
// passed on while it stood at 0, it moves to 3 here, and the reply goes to `reply-3`. Without an
// upstream the number grows by one for each prepared reply.
std::ofstream ScriptedServer::NextReply() {
    // Requests that were passed on already have their answer.
    while (passes_on_ && exists(process_.Folder() / ("request-" + std::to_string(replies_))))
        ++replies_;
    return std::ofstream(process_.Folder() / ("reply-" + std::to_string(replies_++)));
}

// The pipes come before the reply, since the server may look for them as soon as it has read that.
void ScriptedServer::ReplyTrickling(const std::string& head, std::size_t piece_size, int count) {
    for (int piece = 0; piece < count; ++piece)
        ::mkfifo(Drop(piece).c_str(), S_IRUSR | S_IWUSR);
    NextReply() << "trickle " << piece_size << '\n' << head;
}

bool ScriptedServer::Drip(int piece) {
    return Open(Drop(piece));
}

void ScriptedServer::PassOnTo(int port) {
    // Stays set for the life of the object, since `NextReply` must from now on skip requests that
    // came without a reply.
    passes_on_ = true;
    std::ofstream(process_.Folder() / "upstream") << port;
}

void ScriptedServer::HoldPieces(int count) {
    for (int piece = 0; piece < count; ++piece)
        ::mkfifo(Gate(piece).c_str(), S_IRUSR | S_IWUSR);
}

bool ScriptedServer::LetThrough(int piece) {
    return Open(Gate(piece));
}

// Opening and closing the pipe is the whole message: no byte is written, and the reader sees the
// end of the file. ENXIO means that no reader is there yet and is tried again each millisecond;
// another error, such as a missing pipe, gives up at once.
bool ScriptedServer::Open(const std::filesystem::path& gate) {
    // The server opens a gate for reading once it is there; a writer without a reader is refused at once.
    constexpr auto kPatience = std::chrono::seconds(20);
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < give_up) {
        const int descriptor = ::open(gate.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0)
            return ::close(descriptor) == 0;
        if (errno != ENXIO)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

std::filesystem::path ScriptedServer::Gate(int piece) const {
    return process_.Folder() / ("gate-" + std::to_string(piece));
}

std::filesystem::path ScriptedServer::Drop(int piece) const {
    return process_.Folder() / ("drop-" + std::to_string(piece));
}

// Reads from number 0 up to the first one missing, so the index in the result is the request's
// number. The files stay, and a later call returns the earlier requests again.
std::vector<ScriptedServer::Request> ScriptedServer::Requests() const {
    std::vector<Request> requests;
    for (;;) {
        const std::filesystem::path file = process_.Folder() / ("request-" + std::to_string(requests.size()));
        if (!exists(file))
            return requests;
        const Json::Document seen = Json::Parse(ReadText(file)).value();
        Request& request = requests.emplace_back();
        request.method = seen["method"].GetString();
        request.target = seen["target"].GetString();
        request.body = QByteArray::fromHex(seen["body"].GetString()).toStdString();
        request.connection = seen["connection"].GetString();
        for (const auto& header : seen["headers"].GetObject())
            request.headers[header.name.GetString()] = header.value.GetString();
    }
}

}  // namespace keyfold
