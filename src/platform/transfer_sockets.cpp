#include "platform/transfer_sockets.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

namespace keyfold {
namespace {

constexpr int kMostUnsentBytes = 16 * 1024;

}  // namespace

void TransferSockets::Serve(CURL* handle) {
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &Open);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &Close);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, this);
}

void TransferSockets::BreakAll() {
    const std::scoped_lock lock(mutex_);
    for (const curl_socket_t socket : open_)
        ::shutdown(socket, SHUT_RDWR);
}

curl_socket_t TransferSockets::Open(void* context, curlsocktype /*purpose*/, curl_sockaddr* address) {
    // A browser that Keyfold starts must not inherit the connection.
    const curl_socket_t socket =
        ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket == CURL_SOCKET_BAD)
        return socket;
    // Left alone, the kernel swallows megabytes of an upload at once, and a slow line then looks silent.
    ::setsockopt(socket, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &kMostUnsentBytes, sizeof kMostUnsentBytes);

    TransferSockets& sockets = *static_cast<TransferSockets*>(context);
    const std::scoped_lock lock(sockets.mutex_);
    sockets.open_.insert(socket);
    return socket;
}

int TransferSockets::Close(void* context, curl_socket_t socket) {
    TransferSockets& sockets = *static_cast<TransferSockets*>(context);
    const std::scoped_lock lock(sockets.mutex_);
    sockets.open_.erase(socket);
    return ::close(socket);
}

}  // namespace keyfold
