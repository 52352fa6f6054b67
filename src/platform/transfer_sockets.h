#pragma once

#include <mutex>
#include <set>

#include <curl/curl.h>

namespace keyfold {

/// Opens and closes libcurl's sockets for it. It must outlive the connections. Safe on any thread.
class TransferSockets {
public:
    /// Makes `handle` get its sockets here.
    void Serve(CURL* handle);

    /// Ends every wait on an open socket, also one in which libcurl blocks.
    void BreakAll();

private:
    static curl_socket_t Open(void* context, curlsocktype purpose, curl_sockaddr* address);
    static int Close(void* context, curl_socket_t socket);

    std::mutex mutex_;
    std::set<curl_socket_t> open_;
};

}  // namespace keyfold
