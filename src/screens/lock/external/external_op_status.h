#pragma once

namespace keyfold {

enum class ExternalStatus { Pending = -99, Failed = -1, NoResult = 0, Succeeded = 1 };

/// An unlock that the platform performs, as with a fingerprint. The desktop offers none, so here it ends at
/// once without a result.
class ExternalOpStatus {
public:
    static constexpr bool kAvailable = false;

    virtual ~ExternalOpStatus() = default;

    virtual void Start() { status_ = ExternalStatus::NoResult; }
    [[nodiscard]] ExternalStatus Get() const { return status_; }
    /// For a platform's operation to say how it stands.
    void Set(ExternalStatus status) { status_ = status; }

private:
    ExternalStatus status_ = ExternalStatus::NoResult;
};

}  // namespace keyfold
