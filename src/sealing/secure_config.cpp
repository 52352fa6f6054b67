/*
 * Ties the protected-string functions to one blob and to provider A's settings, and builds the
 * page that ends a sign-in. The client id and secret stay protected in the settings and are opened
 * anew on each request. The page is joined from two constants with the language between them, so
 * the language has to be set before the page is built.
 */
#include "sealing/secure_config.h"

#include "sealing/protected_string.h"

namespace keyfold {
namespace {

constexpr std::string_view kReplyPagePrefix = R"(<html lang=")";

// The empty icon keeps the browser from asking a listener that has closed by then.
constexpr std::string_view kReplyPageSuffix = R"html(">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="color-scheme" content="light dark">
<link rel="icon" href="data:,">
<title>Keyfold</title>
<style>
  body { margin: 0; min-height: 100vh; display: grid; place-items: center; text-align: center;
         font: 16px/1.6 Inter, "Noto Sans CJK JP", system-ui, sans-serif; background: #f3f5f9; color: #1b2230; }
  main { margin: 24px; padding: 40px 48px; border-radius: 20px; background: #fff;
         box-shadow: 0 12px 40px #1b223018; }
  svg { width: 56px; fill: none; stroke: #4466dd; stroke-width: 1.7; stroke-linecap: round; }
  h1 { margin: 8px 0 16px; font-size: 24px; font-weight: 600; }
  p { margin: 6px 0; opacity: .8; }
  @media (prefers-color-scheme: dark) {
    body { background: #12151c; color: #e8ebf2; }
    main { background: #1c212c; }
    svg { stroke: #8aa4ff; }
  }
</style>
</head>
<body>
<main>
  <svg viewBox="0 0 24 24" aria-hidden="true">
    <circle cx="7" cy="12" r="4"/><path d="M11 12h10v3.5M17 12v2.5"/>
  </svg>
  <h1>Keyfold</h1>
  <p lang="en">You can close this tab and return to Keyfold.</p>
  <p lang="ja">このタブを閉じて、Keyfold に戻ってください。</p>
</main>
</body>
)html";

}  // namespace

// Keeps a reference to the blob, which must outlive this object; the settings are its own copy.
SecureConfig::SecureConfig(SealedBlob& blob, ProviderSettings provider_a)
    : blob_(blob), provider_a_(std::move(provider_a)) {}

// Const, although sealing moves the blob's rotation on: the blob is held by reference, and const
// does not reach through that.
std::string SecureConfig::Protect(std::string_view text) const {
    return ProtectedString::Protect(blob_, text, TextEncoding::Ascii);
}

std::string SecureConfig::Unprotect(std::string_view value) const {
    return ProtectedString::Unprotect(blob_, value, TextEncoding::Ascii);
}

std::string SecureConfig::GetProtectedConstant0() const {
    return Unprotect(provider_a_.protected_client_id);
}

std::string SecureConfig::GetProtectedConstant2() const {
    return Unprotect(provider_a_.protected_client_secret);
}

// Returns the markup itself, not an address. The language completes the attribute that the prefix
// opens and the suffix closes; until SetPageLanguage is called it is empty.
std::string SecureConfig::BuildReplyPageUrl() const {
    return std::string(kReplyPagePrefix).append(page_language_).append(kReplyPageSuffix);
}

}  // namespace keyfold
