#pragma once

#include "sealing/secure_config.h"

namespace keyfold {

/// What the last successful sign-in left for the code exchange, held in protected form. Empty means none.
class LoginCredentials {
public:
    explicit LoginCredentials(const SecureConfig& secure) : secure_(secure) {}

    void Set(std::string_view code, std::string_view verifier, std::string_view redirect) {
        SetCode(code);
        SetVerifier(verifier);
        SetRedirect(redirect);
    }

    void SetCode(std::string_view code) { code_ = secure_.Protect(code); }
    void SetVerifier(std::string_view verifier) { verifier_ = secure_.Protect(verifier); }
    void SetRedirect(std::string_view redirect) { redirect_ = secure_.Protect(redirect); }

    [[nodiscard]] std::string GetCode() const { return secure_.Unprotect(code_); }
    [[nodiscard]] std::string GetVerifier() const { return secure_.Unprotect(verifier_); }
    [[nodiscard]] std::string GetRedirect() const { return secure_.Unprotect(redirect_); }

private:
    const SecureConfig& secure_;
    std::string code_;
    std::string verifier_;
    std::string redirect_;
};

}  // namespace keyfold
