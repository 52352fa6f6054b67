#include "uikit/diagnostics/debug_console.h"

#include <QCollator>

#include "scene/stage.h"
#include "uikit/input/input_actions.h"

namespace keyfold {
namespace {

constexpr qreal kLettersAlongLongerSide = 80;
constexpr qreal kTabPitch = 1.1;
/// A share of the screen's width.
constexpr qreal kTabRowLength = 0.7;
constexpr QColor kExpandedBackground(0, 0, 51, 153);
constexpr QColor kCompactBackground(0, 0, 0, 102);

}  // namespace

void DebugConsole::AddCategory(const QString& category) {
    EnsureCategories();
    categories_.append(category);
    const QCollator collator;
    const auto rank = [](const QString& name) {
        return name == kOffCategory ? 0 : name == kGeneralCategory ? 1 : 2;
    };
    std::ranges::sort(categories_, [&](const QString& a, const QString& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : collator(b, a);
    });
    BuildTabs();
}

void DebugConsole::SelectCategory(const QString& category) {
    current_category_ = category;
    link_payload_.reset();
    selected_line_ = kNoLine;
    ColorTabs();
    ClearLines();
    Rebuild();
    ApplyMode();
}

void DebugConsole::ShowCategory(const QString& category) {
    if (category == kOffCategory)
        compact_ = false;
    SelectCategory(category);
}

bool DebugConsole::SetUntaggedCategory(const QString& category) {
    if (!categories_.contains(category)) {
        untagged_category_ = kOffCategory;
        return false;
    }
    if (current_category_ == kOffCategory)
        return false;
    untagged_category_ = category;
    return true;
}

void DebugConsole::SetMode(bool compact) {
    compact_ = compact;
    ApplyMode();
}

void DebugConsole::Start() {
    const Node& canvas = GetStage().Canvas();
    auto font = log_text_->property("font").value<QFont>();
    font.setPixelSize(
        qRound((canvas.width() > canvas.height() ? width() : height()) / kLettersAlongLongerSide));
    log_text_->setProperty("font", font);
    BuildTabs();
    log_listener_ = std::make_unique<LogListener>(std::bind_front(&DebugConsole::OnLogMessage, this));
}

void DebugConsole::Update() {
    if (group_->IsInteractive()) {
        if (input_->IsRepeated(InputAction::Up))
            MoveSelection(-1);
        else if (input_->IsRepeated(InputAction::Down))
            MoveSelection(1);
        if (input_->IsHeld(InputAction::Click))
            HandleLinkClick();
    }
    if (current_category_ != kLogCategory) {
        RefreshText();
        ClearLines();
    }
}

void DebugConsole::WireControls() {
    EnsureCategories();
    ApplyMode();
    connect(search_field_, &TextField::valueChanged, this, &DebugConsole::SetFilter);
    connect(mode_button_, &ConsoleButton::clicked, this, &DebugConsole::ToggleMode);
}

void DebugConsole::EnsureCategories() {
    if (!categories_.isEmpty())
        return;
    categories_ = {kOffCategory, kGeneralCategory, kLogCategory};
    ResetUntaggedCategory();
}

void DebugConsole::BuildTabs() {
    for (ConsoleButton* tab : std::exchange(tabs_, {}))
        tab->Destroy();
    QVector3D offset;
    for (const QString& category : categories_) {
        auto* tab =
            GetStage().Instantiate(*tab_template_, *this, {{"objectName", category}}).Get<ConsoleButton>();
        tab->SetLocalPosition(tab->LocalPosition() - offset);
        connect(tab, &ConsoleButton::clicked, this, [this, category] { SelectCategory(category); });
        tabs_.push_back(tab);
        offset[0] += tab->width() * kTabPitch;
        if (offset.x() > kTabRowLength * GetStage().Canvas().width())
            offset = QVector3D(0, offset.y() - tab->height() * kTabPitch, 0);
    }
    ColorTabs();
}

void DebugConsole::ColorTabs() {
    for (const ConsoleButton* tab : tabs_) {
        QColor color = tab->objectName() == current_category_ ? Qt::yellow : Qt::white;
        color.setAlpha(tab->GetGraphic().Color().alpha());
        tab->GetGraphic().SetColor(color);
    }
}

void DebugConsole::ApplyMode() {
    const bool shown = current_category_ != kOffCategory;
    const bool expanded = shown && !compact_;
    search_field_->SetActive(expanded);
    group_->SetInteractive(expanded);
    mode_button_->SetActive(shown);
    background_->SetActive(shown);
    background_->SetColor(compact_ ? kCompactBackground : kExpandedBackground);
    mode_icon_->SetSource(mode_sprites_.value(compact_ ? 1 : 0));
}

}  // namespace keyfold
