#pragma once

namespace keyfold {

/// A view that must not be left as it is when the vault locks or the window closes. Both operations are
/// called on every such view in the scene, open or not, and in any state, the middle of an animation
/// included.
class Lockable {
public:
    /// Puts what the user has entered into the stores, as leaving the view would, and takes back what is only
    /// half done. True when the vault must be saved for it; a dirty settings record is saved anyway.
    virtual bool CommitPendingInput() { return false; }

    /// Closes at once, without a callback or a save, and forgets the secrets that it shows.
    virtual void CloseForLock() = 0;

protected:
    ~Lockable() = default;
};

}  // namespace keyfold
