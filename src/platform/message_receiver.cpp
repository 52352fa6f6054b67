/*
 * Delivers texts by name: a receiver registers itself with the router while it lives, and Send
 * passes the text to its handlers.
 */
#include "platform/message_receiver.h"

namespace keyfold {

bool MessageRouter::Send(std::string_view name, const std::string& text) {
    const auto [first, last] = receivers_.equal_range(name);
    if (first == last)
        return false;
    first->second->Receive(text);
    return true;
}

MessageReceiver::MessageReceiver(MessageRouter& router, std::string name)
    : router_(router), registration_(router.receivers_.emplace(std::move(name), this)) {}

MessageReceiver::~MessageReceiver() {
    router_.receivers_.erase(registration_);
}

MessageReceiver::HandlerId MessageReceiver::AddMessageHandler(Handler handler) {
    handlers_.emplace(next_id_, std::move(handler));
    return next_id_++;
}

void MessageReceiver::RemoveMessageHandler(HandlerId id) {
    handlers_.erase(id);
}

void MessageReceiver::Receive(const std::string& text) const {
    // Iterating over a copy lets a handler add or remove handlers or destroy the receiver; one
    // removed meanwhile still runs this time.
    for (const auto& [id, handler] : std::map(handlers_))
        handler(text);
}

}  // namespace keyfold
