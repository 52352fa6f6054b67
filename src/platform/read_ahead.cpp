/*
 * Lets a producer thread fill a ring of slots that the reader empties through Next. Put copies
 * each piece into a free slot and waits while there is none; Next waits for a piece or the end.
 * The destructor's stop request ends a waiting Put with ReaderLeft, which unwinds the producer.
 */
#include "platform/read_ahead.h"

namespace keyfold {

namespace {

/// Ends a producer whose reader has left.
struct ReaderLeft {};

}  // namespace

ReadAhead::ReadAhead(Source source)
    : ReadAhead(Producer([source = std::move(source)](const std::function<void(ByteView)>& put) {
          for (ByteView piece = source(); !piece.empty(); piece = source())
              put(piece);
      })) {}

ReadAhead::ReadAhead(Producer producer)
    : producer_(std::move(producer)), thread_([this](const std::stop_token& stop) { Run(stop); }) {}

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
    // Pieces made before a failure are still read first. ended_ stays set, so further calls give
    // the same end or error.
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
        producer_([&](ByteView piece) { Put(piece, stop); });
    } catch (const ReaderLeft&) {
        return;
    } catch (...) {
        // Needs no lock: the reader looks at it only after ended_ is set under the mutex.
        failure_ = std::current_exception();
    }
    const std::scoped_lock lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void ReadAhead::Put(ByteView piece, const std::stop_token& stop) {
    if (piece.empty())
        return;
    std::unique_lock lock(mutex_);
    // The slot of the piece that the reader holds is not free yet.
    if (!changed_.wait(lock, stop, [this] { return made_ - read_ + (holds_ ? 1 : 0) < kSlots; }))
        throw ReaderLeft();
    Bytes& slot = slots_[made_ % kSlots];
    // The copy runs unlocked, as the reader does not touch this slot until made_ counts it.
    lock.unlock();
    slot.assign(piece.begin(), piece.end());
    lock.lock();
    ++made_;
    changed_.notify_all();
}

}  // namespace keyfold
