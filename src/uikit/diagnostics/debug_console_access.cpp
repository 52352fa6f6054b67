#include "uikit/diagnostics/debug_console_access.h"

#include "scene/stage.h"
#include "uikit/diagnostics/debug_console.h"

namespace keyfold {

void DebugConsoleAccess::Log(const QString& text) {
    LogToCategory(text, DebugConsole::kOffCategory);
}

void DebugConsoleAccess::LogToCategory(const QString& text, const QString& category) {
    if (DebugConsole* console = Find())
        console->AppendLine(text, std::nullopt, category);
}

void DebugConsoleAccess::LogWithPayload(const QString& text, const QString& payload,
                                        const QString& category) {
    if (DebugConsole* console = Find())
        console->AppendLine(text, payload, category);
}

void DebugConsoleAccess::AddCategory(const QString& category) {
    if (DebugConsole* console = Find())
        console->AddCategory(category);
}

bool DebugConsoleAccess::SetUntaggedCategory(const QString& category) {
    DebugConsole* console = Find();
    return console != nullptr && console->SetUntaggedCategory(category);
}

void DebugConsoleAccess::ResetUntaggedCategory() {
    if (DebugConsole* console = Find())
        console->ResetUntaggedCategory();
}

void DebugConsoleAccess::ShowCategory(const QString& category) {
    if (DebugConsole* console = Find())
        console->ShowCategory(category);
}

void DebugConsoleAccess::SetModeStatic(bool compact) {
    if (DebugConsole* console = Find())
        console->SetMode(compact);
}

std::optional<QString> DebugConsoleAccess::GetCurrentCategory() {
    const DebugConsole* console = Find();
    return console != nullptr ? std::optional(console->GetCurrentCategory()) : std::nullopt;
}

std::optional<QString> DebugConsoleAccess::GetLinkPayload() {
    const DebugConsole* console = Find();
    return console != nullptr ? console->GetLinkPayload() : std::nullopt;
}

DebugConsole* DebugConsoleAccess::Find() {
    if (console_ == nullptr)
        console_ = stage_.Canvas().findChild<DebugConsole*>();
    return qobject_cast<DebugConsole*>(console_);
}

}  // namespace keyfold
