#pragma once

#include <deque>
#include <optional>

#include <QQmlComponent>

#include "scene/log_listener.h"
#include "scene/picture.h"
#include "scene/scroll_view.h"
#include "scene/text_field.h"
#include "uikit/diagnostics/console_button.h"

namespace keyfold {

class InputActions;

/// One stored log message.
struct DebugConsoleEntry {
    /// The time and the message.
    QString message;
    QString source;
    LogType type = LogType::Message;
};

/// A diagnostic view with a tab for each category. The log category shows the latest log messages. Any other
/// shows the lines that were given to it during the last frame, so whoever has live data logs it in every
/// frame. Lines are plain text. A click, or Up and Down, selects one and exposes its payload.
///
/// It starts in the off category, in which only its tabs are seen. Other code reaches it through
/// `DebugConsoleAccess`.
class DebugConsole : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::ScrollView* scrollView MEMBER scroll_view_ REQUIRED)
    /// A `Text` that shows rich text.
    Q_PROPERTY(QQuickItem* logText MEMBER log_text_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* searchField MEMBER search_field_ REQUIRED)
    /// A `ConsoleButton` that shows its `objectName`, in the place of the first tab.
    Q_PROPERTY(QQmlComponent* tabTemplate MEMBER tab_template_ REQUIRED)
    /// What keeps the pointer from the app while the console is expanded.
    Q_PROPERTY(keyfold::Node* group MEMBER group_ REQUIRED)
    Q_PROPERTY(keyfold::Graphic* background MEMBER background_ REQUIRED)
    Q_PROPERTY(keyfold::ConsoleButton* modeButton MEMBER mode_button_ REQUIRED)
    Q_PROPERTY(keyfold::Picture* modeIcon MEMBER mode_icon_ REQUIRED)
    /// The icon's sources while expanded and while compact.
    Q_PROPERTY(QStringList modeSprites MEMBER mode_sprites_ REQUIRED)

public:
    /// As the category of a line, it stands for none.
    static constexpr QLatin1String kOffCategory{"Off"};
    static constexpr QLatin1String kGeneralCategory{"General"};
    static constexpr QLatin1String kLogCategory{"Log"};
    static constexpr int kNoLine = -1;

    using View::View;

    /// In the order of the tabs, which run from right to left.
    [[nodiscard]] const QStringList& Categories() const { return categories_; }
    [[nodiscard]] QString GetCurrentCategory() const { return current_category_; }
    void AddCategory(const QString& category);
    void SelectCategory(const QString& category);
    /// Like `SelectCategory`; the off category also ends the compact mode.
    void ShowCategory(const QString& category);
    /// Chooses where lines without a category go. False while the console is off, and for an unknown
    /// category, after which such lines are dropped.
    bool SetUntaggedCategory(const QString& category);
    void ResetUntaggedCategory() { untagged_category_ = kGeneralCategory; }

    /// A compact console lets the pointer through.
    void SetMode(bool compact);
    void ToggleMode() { SetMode(!compact_); }
    /// Shows only the lines that contain `filter`.
    void SetFilter(const QString& filter);

    /// Does nothing unless the line's category is the current one.
    void AppendLine(const QString& text, const std::optional<QString>& payload, const QString& category);
    void OnLogMessage(const QString& message, const QString& trace, LogType type);

    [[nodiscard]] int SelectedLine() const { return selected_line_; }
    [[nodiscard]] std::optional<QString> GetLinkPayload() const { return link_payload_; }
    void MoveSelection(int delta);
    /// Selects the line under the pointer.
    void HandleLinkClick();
    /// The parts between the colons; nothing when there is no colon.
    [[nodiscard]] static std::optional<QStringList> ParseLinkId(const QString& id);

private:
    void Awake() override { WireControls(); }
    void Start() override;
    void Update() override;
    void OnDestroy() override { log_listener_.reset(); }

    void WireControls();
    void EnsureCategories();
    void BuildTabs();
    void ColorTabs();
    void ApplyMode();

    void AppendStyledLine(const QString& text, const std::optional<QString>& payload, const QString& color);
    void ClearLines();
    void ListEntries();
    /// Shows the log anew, from its end.
    void Rebuild();
    /// Shows the log anew, and follows its end if that was in view.
    void AutoScroll();
    void RefreshText();

    ScrollView* scroll_view_ = nullptr;
    QQuickItem* log_text_ = nullptr;
    TextField* search_field_ = nullptr;
    QQmlComponent* tab_template_ = nullptr;
    Node* group_ = nullptr;
    Graphic* background_ = nullptr;
    ConsoleButton* mode_button_ = nullptr;
    Picture* mode_icon_ = nullptr;
    QStringList mode_sprites_;
    Service<InputActions> input_{this};

    bool compact_ = false;
    QStringList categories_;
    QString current_category_ = kOffCategory;
    QString untagged_category_;
    std::vector<ConsoleButton*> tabs_;

    std::unique_ptr<LogListener> log_listener_;
    std::deque<DebugConsoleEntry> entries_;
    QString filter_;
    /// The markup that is being put together, and that which is shown.
    QString lines_;
    QString shown_lines_;
    int line_count_ = 0;
    int previous_line_count_ = 0;
    int selected_line_ = kNoLine;
    std::optional<QString> link_payload_;
};

}  // namespace keyfold
