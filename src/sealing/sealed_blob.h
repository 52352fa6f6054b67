#pragma once

#include <optional>

#include "platform/bytes.h"
#include "sealing/key_rotation.h"
#include "sealing/sealing_error.h"
#include "sealing/sealing_tables.h"

namespace keyfold {

/// Seals and opens containers under one installation's tables. Safe to use from any thread.
///
/// A container is AES-128-CBC ciphertext in four pieces, with its own masked key and IV between them:
///
///     magic | P1 | extra block | 3 mask starts | P2 | IV | P3 | key | P4 | 4 piece lengths
class SealedBlob {
public:
    /// Ready to seal, under an order of the key triples of its own. Throws `std::invalid_argument` when a
    /// table has the wrong size.
    explicit SealedBlob(SealingTables tables);

    /// Draws a new order in which seals use the key triples.
    void ShuffleOrder();

    /// The table index of the triple that the latest seal took.
    [[nodiscard]] int CurrentIndex() const { return rotation_.CurrentIndex(); }

    /// `SealWith` under the next key triple.
    [[nodiscard]] std::optional<Bytes> Seal(ByteView data);

    /// The container, or nothing when the cipher fails or `extra`, `key` or `iv` is not 16 bytes.
    [[nodiscard]] std::optional<Bytes> SealWith(ByteView data, ByteView extra, ByteView key,
                                                ByteView iv) const;

    [[nodiscard]] bool HasMagic(ByteView data) const;

    /// The plaintext, or nothing when `data` is not a well-formed container.
    [[nodiscard]] std::optional<Bytes> Open(ByteView data) const;

    /// Adds to each byte an entry of the mask table, which is read cyclically from `start` by `step`.
    /// Throws `SealingError` when there is input and `start` is outside the table.
    [[nodiscard]] Bytes AddStream(ByteView input, int start, int step) const;

    /// Undoes `AddStream`.
    [[nodiscard]] Bytes SubtractStream(ByteView input, int start, int step) const;

    [[nodiscard]] static Bytes CopyBytes(ByteView data) { return {data.begin(), data.end()}; }

private:
    [[nodiscard]] Bytes Assemble(ByteView ciphertext, ByteView extra, ByteView key, ByteView iv) const;
    [[nodiscard]] Bytes Decipher(ByteView container) const;
    [[nodiscard]] Bytes Mask(ByteView input, int start, int step, int sign) const;

    const SealingTables tables_;
    KeyRotation rotation_;
};

}  // namespace keyfold
