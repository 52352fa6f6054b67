#pragma once

#include <string>
#include <string_view>

#include "sealing/provider_settings.h"
#include "sealing/sealed_blob.h"

namespace keyfold {

/// Protected ASCII strings, provider A's sign-in settings, and the page that ends every browser sign-in.
/// The empty string stands for no value. The `const` operations that touch no page are safe on any thread.
class SecureConfig {
public:
    /// What to pass to `SetPageLanguage`, whatever the user's language: the page speaks both.
    static constexpr std::string_view kPageLanguage = "en";

    explicit SecureConfig(SealedBlob& blob, ProviderSettings provider_a = {});

    /// The protected string of `text`, in which a character outside ASCII has become a question mark.
    /// Empty when `text` is empty or sealing fails.
    [[nodiscard]] std::string Protect(std::string_view text) const;

    /// The text; empty when `value` is no protected string of this installation.
    [[nodiscard]] std::string Unprotect(std::string_view value) const;

    /// Provider A's client id.
    [[nodiscard]] std::string GetProtectedConstant0() const;
    /// Provider A's client secret, if it has one.
    [[nodiscard]] std::string GetProtectedConstant2() const;

    [[nodiscard]] const std::string& GetAuthorizeUrl() const { return provider_a_.authorize_url; }
    [[nodiscard]] const std::string& GetScope() const { return provider_a_.scope; }
    [[nodiscard]] const std::string& GetTokenUrl() const { return provider_a_.token_url; }
    [[nodiscard]] static std::string GetContentType() { return "application/x-www-form-urlencoded"; }
    [[nodiscard]] const std::string& GetApiBaseUrl() const { return provider_a_.api_url; }
    [[nodiscard]] const std::string& GetUploadBaseUrl() const { return provider_a_.upload_url; }
    [[nodiscard]] const std::string& GetFolderType() const { return provider_a_.folder_type; }

    void SetPageLanguage(std::string_view language) { page_language_ = language; }

    /// The reply page, to be put between `<!DOCTYPE html>` and `</html>`. It loads nothing from anywhere, and
    /// fits a failed sign-in as well as a successful one.
    [[nodiscard]] std::string BuildReplyPageUrl() const;

private:
    SealedBlob& blob_;
    ProviderSettings provider_a_;
    std::string page_language_;
};

}  // namespace keyfold
