#pragma once

#include <string>
#include <string_view>

#include "sealing/sealed_blob.h"

namespace keyfold {

/// A text of `tests/fixtures/vectors.json`, such as `("passwordCipher", "salt")`.
[[nodiscard]] std::string VectorText(std::string_view group, std::string_view name);

/// A Base64 value of the same file.
[[nodiscard]] Bytes VectorBytes(std::string_view group, std::string_view name);

/// The magic and the mask table under which the known answers were made.
[[nodiscard]] SealingTables TestTables();

/// Ready to seal under `TestTables`.
class TestSealedBlob : public SealedBlob {
public:
    TestSealedBlob() : SealedBlob(TestTables()) { ShuffleOrder(); }
};

}  // namespace keyfold
