#pragma once

#include <fstream>
#include <map>

#include "tests/support/peer_process.h"
#include "tests/support/test_authority.h"

namespace keyfold {

/// An https server that gives prepared replies, one for each request, in their order, and notes what it was
/// asked. It hangs up on a request for which no reply is left, or passes it on to an upstream server.
class ScriptedServer {
public:
    struct Request {
        std::string method;
        std::string target;
        /// By lower-case name.
        std::map<std::string, std::string> headers;
        std::string body;
        /// The same for requests that came over one connection.
        std::string connection;
    };

    /// What the server does after it has written a reply.
    enum class Then { KeepOpen, HangUp, Stall, RepeatLastLine, PassOn };

    static constexpr std::size_t kPieceSize = 1 << 20;

    explicit ScriptedServer(const ServerIdentity& identity);

    [[nodiscard]] std::string Url(const std::string& target = "/") const;

    void Reply(int status, const std::string& body = {});
    void Redirect(int status, const std::string& location);
    void ReplyRaw(const std::string& bytes, Then then);

    /// Writes `head`, then `piece_size` bytes at each of the first `count` calls of `Drip`, and then stalls.
    void ReplyTrickling(const std::string& head, std::size_t piece_size, int count);
    /// Blocks until the server has written all pieces before this one, and lets this one go. False when the
    /// server did not come to it in time, as after the client has hung up.
    [[nodiscard]] bool Drip(int piece);
    /// From now on a request without a reply goes to the https server on `port`, and its answer comes back.
    /// A reply that is prepared later is for the next request that has not come yet.
    void PassOnTo(int port);
    /// A reply that passes the request on.
    void PassOn() { ReplyRaw({}, Then::PassOn); }

    /// From now on every request with `method` that has no reply of its own gets this one, until
    /// `StopReplyingToEvery`. A reply that is prepared later still counts for the next request.
    void ReplyToEvery(const std::string& method, const std::string& bytes, Then then);
    void ReplyToEvery(const std::string& method, int status);
    void StopReplyingToEvery(const std::string& method);

    /// From now on a `share` of the requests without a reply of their own, drawn from `seed` and their
    /// number, fail: with an error, a cut body, a stall of a moment that ends in a hang-up, a redirect that
    /// cannot be followed, or, for an upload, a 201 that stores nothing. The others are passed on.
    void FailShare(std::uint32_t seed, double share);
    void StopFailing();

    /// From now on a request with `method` waits, once it has been noted, until `Release`, and then goes on
    /// as it would have.
    void Hold(const std::string& method);
    void Release(const std::string& method);

    /// Makes a slow line: each of the first `count` pieces of a request's body waits for `LetThrough`.
    void HoldPieces(int count);
    /// Blocks until the server has read all that comes before this piece.
    [[nodiscard]] bool LetThrough(int piece);

    [[nodiscard]] std::vector<Request> Requests() const;

private:
    [[nodiscard]] std::filesystem::path Gate(int piece) const;
    [[nodiscard]] std::filesystem::path Drop(int piece) const;
    /// Lets the server through a gate that it waits at.
    static bool Open(const std::filesystem::path& gate);
    /// The file of the reply to the next request that has none.
    [[nodiscard]] std::ofstream NextReply();

    PeerProcess process_;
    int replies_ = 0;
    bool passes_on_ = false;
};

}  // namespace keyfold
