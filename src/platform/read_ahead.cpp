#include "platform/read_ahead.h"

namespace keyfold {

ReadAhead::ReadAhead(Source source)
    : source_(std::move(source)), thread_([this](const std::stop_token& stop) { Run(stop); }) {}

ReadAhead::~ReadAhead() {
    thread_.request_stop();
    thread_.join();
}

ByteView ReadAhead::Next() {
    std::unique_lock lock(mutex_);
    if (holds_) {
        holds_ = false;
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return made_ > read_ || ended_; });
    if (made_ == read_) {
        if (failure_)
            std::rethrow_exception(failure_);
        return {};
    }
    holds_ = true;
    return slots_[read_++ % kSlots];
}

void ReadAhead::Run(const std::stop_token& stop) {
    try {
        for (;;) {
            std::unique_lock lock(mutex_);
            // The slot of the piece that the reader holds is not free yet.
            if (!changed_.wait(lock, stop, [this] { return made_ - read_ + (holds_ ? 1 : 0) < kSlots; }))
                return;
            Bytes& slot = slots_[made_ % kSlots];
            lock.unlock();

            const ByteView piece = source_();
            slot.assign(piece.begin(), piece.end());

            lock.lock();
            if (piece.empty()) {
                ended_ = true;
                changed_.notify_all();
                return;
            }
            ++made_;
            changed_.notify_all();
        }
    } catch (...) {
        const std::scoped_lock lock(mutex_);
        failure_ = std::current_exception();
        ended_ = true;
        changed_.notify_all();
    }
}

}  // namespace keyfold
