#include "screens/presentation/message_dialog.h"

#include <algorithm>

#include "scene/stage.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/theme/theme_colors.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_extensions.h"
#include "uikit/ui_transition.h"

namespace keyfold {
namespace {

struct Layout {
    qreal text_y;
    qreal text_height;
    qreal options_y;
};

constexpr Layout kOneOption{0, 300, -76};
constexpr Layout kTwoOptions{61.2, 200, 0};

}  // namespace

Task<MessageChoice> MessageDialog::ShowAndWait(MessageId id, QStringList arguments) {
    if (messages_.empty())
        BuildMessageTable();
    Promise<MessageChoice> answer(GetStage().GetScheduler());
    Task<MessageChoice> task = answer.GetTask();
    requests_.push_back({id, std::move(arguments), std::exchange(on_choice_, {}), std::move(answer), {}});
    if (requests_.size() == 1)
        ShowNext();
    return task;
}

void MessageDialog::Show(MessageId id, QStringList arguments) {
    ShowAndWait(id, std::move(arguments));
}

void MessageDialog::Close() {
    Choose(MessageChoice::Second);
}

std::optional<MessageId> MessageDialog::CurrentMessage() const {
    return requests_.empty() ? std::nullopt : std::optional(requests_.front().id);
}

void MessageDialog::BuildMessageTable() {
    messages_ = MakeMessageTable(*localization_);
}

void MessageDialog::keyPressEvent(QKeyEvent* event) {
    const auto entry = requests_.empty() ? messages_.end() : messages_.find(requests_.front().id);
    const bool has_way_back = entry != messages_.end() && !entry->second.options.back().IsWarning();
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && has_way_back)
        Close();
    else if (event->key() == Qt::Key_Left && first_button_->IsActive())
        first_button_->forceActiveFocus();
    else if (event->key() == Qt::Key_Right && second_button_->IsActive())
        second_button_->forceActiveFocus();
    else
        event->ignore();
}

void MessageDialog::Awake() {
    first_button_->SetOnClick([this] { OnFirstOption(); });
    second_button_->SetOnClick([this] { OnSecondOption(); });
}

void MessageDialog::ShowNext() {
    const Request& request = requests_.front();
    transition_->ShowFromStart();
    if (const auto entry = messages_.find(request.id); entry != messages_.end())
        Populate(entry->second, request.arguments);
}

void MessageDialog::Populate(const MessageEntry& entry, const QStringList& arguments) {
    const bool two_options = entry.options.size() > 1;
    const Layout& layout = two_options ? kTwoOptions : kOneOption;
    option_area_->SetAnchoredPosition({0, layout.options_y});
    two_option_element_->SetActive(two_options);
    message_text_->SetAnchoredPosition({0, layout.text_y});
    UiExtensions::SetHeight(*message_text_, layout.text_height);
    message_text_->SetText(FillPlaceholders(entry.text, arguments));
    icon_ = entry.icon;
    headline_ = message_text_->Text().section('\n', 0, 0);
    body_ = message_text_->Text().section('\n', 1);
    Q_EMIT populated();

    first_button_->SetActive(false);
    second_button_->SetActive(false);
    for (const MessageOption& option : entry.options) {
        TextGraphic& label = *ButtonOf(option).GetAllInside<TextGraphic>().front();
        ButtonOf(option).SetActive(true);
        label.SetText(option.label);
        theme_->Recolor(label, option.color);
    }
    ButtonOf(*std::ranges::find_if_not(entry.options, &MessageOption::IsWarning)).forceActiveFocus();
}

void MessageDialog::Choose(MessageChoice choice) {
    if (requests_.empty() || requests_.front().choice)
        return;
    requests_.front().choice = choice;
    if (const ChoiceCallback on_choice = std::exchange(requests_.front().on_choice, {}))
        on_choice(choice);
    transition_->Hide([this] { OnHidden(); });
}

void MessageDialog::OnHidden() {
    last_choice_ = *requests_.front().choice;
    requests_.front().answer.Resolve(last_choice_);
    requests_.pop_front();
    if (!requests_.empty())
        ShowNext();
}

ThemedButton& MessageDialog::ButtonOf(const MessageOption& option) const {
    return option.button == MessageChoice::First ? *first_button_ : *second_button_;
}

}  // namespace keyfold
