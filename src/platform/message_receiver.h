#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace keyfold {

class MessageReceiver;

/// Lets a component from outside Keyfold send a text to a receiver of which it knows only the name.
/// Main thread only. It outlives its receivers.
class MessageRouter {
public:
    /// False when no receiver has that name. Of several, the oldest gets the text.
    bool Send(std::string_view name, const std::string& text);

private:
    friend class MessageReceiver;

    std::multimap<std::string, MessageReceiver*, std::less<>> receivers_;
};

/// Can be reached under its name for as long as it exists.
class MessageReceiver {
public:
    using Handler = std::function<void(const std::string& text)>;
    using HandlerId = int;

    MessageReceiver(MessageRouter& router, std::string name);
    MessageReceiver(const MessageReceiver&) = delete;
    MessageReceiver& operator=(const MessageReceiver&) = delete;
    ~MessageReceiver();

    HandlerId AddMessageHandler(Handler handler);
    void RemoveMessageHandler(HandlerId id);

    /// Calls the handlers in the order of adding. A handler may destroy the receiver.
    void Receive(const std::string& text) const;

private:
    MessageRouter& router_;
    decltype(MessageRouter::receivers_)::iterator registration_;
    std::map<HandlerId, Handler> handlers_;
    HandlerId next_id_ = 0;
};

}  // namespace keyfold
