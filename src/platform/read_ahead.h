#pragma once

#include <array>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/bytes.h"

namespace keyfold {

/// Runs a source of pieces on a thread of its own, a few pieces ahead of the reader, so that making the
/// pieces and reading them overlap. What the source throws, the reader's call throws in its turn.
class ReadAhead {
public:
    /// Gives the next piece, valid until its next call, and an empty one at the end.
    using Source = std::function<ByteView()>;
    /// Hands each piece to `put` as it is made, and returns at the end. `put` throws once the reader has
    /// left.
    using Producer = std::function<void(const std::function<void(ByteView)>& put)>;

    explicit ReadAhead(Source source);
    explicit ReadAhead(Producer producer);
    /// Waits for the piece that the source is making.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    /// The next piece, valid until the next call; empty at the end.
    [[nodiscard]] ByteView Next();

private:
    static constexpr std::size_t kSlots = 4;

    void Run(const std::stop_token& stop);
    void Put(ByteView piece, const std::stop_token& stop);

    Producer producer_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::array<Bytes, kSlots> slots_;
    /// Pieces made and pieces read, counted from the start; slot `n % kSlots` holds piece `n`.
    std::size_t made_ = 0;
    std::size_t read_ = 0;
    /// Whether the reader holds piece `read_ - 1`, which its slot keeps until the next call.
    bool holds_ = false;
    bool ended_ = false;
    std::exception_ptr failure_;
    std::jthread thread_;
};

}  // namespace keyfold
