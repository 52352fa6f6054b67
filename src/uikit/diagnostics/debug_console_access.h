#pragma once

#include <optional>

#include <QPointer>
#include <QString>

namespace keyfold {

class DebugConsole;
class Stage;

/// Reaches the stage's `DebugConsole`, active or not, from any code. A service. While there is no console,
/// each call does nothing and gives nothing or false.
class DebugConsoleAccess {
public:
    explicit DebugConsoleAccess(Stage& stage) : stage_(stage) {}

    /// Adds a line, for this frame, to the untagged category.
    void Log(const QString& text);
    void LogToCategory(const QString& text, const QString& category);
    void LogWithPayload(const QString& text, const QString& payload, const QString& category);

    void AddCategory(const QString& category);
    bool SetUntaggedCategory(const QString& category);
    void ResetUntaggedCategory();
    void ShowCategory(const QString& category);
    void SetModeStatic(bool compact);
    [[nodiscard]] std::optional<QString> GetCurrentCategory();
    [[nodiscard]] std::optional<QString> GetLinkPayload();

private:
    [[nodiscard]] DebugConsole* Find();

    Stage& stage_;
    QPointer<QObject> console_;
};

}  // namespace keyfold
