#include <QDateTime>

#include "scene/stage.h"
#include "uikit/diagnostics/debug_console.h"
#include "uikit/input/input_actions.h"

namespace keyfold {
namespace {

constexpr std::size_t kMostEntries = 100;
/// On the scroll view's scale, from 0 at the bottom to 1 at the top.
constexpr qreal kNearTheBottom = 0.1;
constexpr QLatin1String kSelectedBackground("#17449c");

QString ColorOf(LogType type) {
    if (type == LogType::Message)
        return "white";
    return type == LogType::Warning ? "#ffe566" : "#ffb0a6";
}

}  // namespace

void DebugConsole::SetFilter(const QString& filter) {
    filter_ = filter;
    Rebuild();
}

void DebugConsole::AppendLine(const QString& text, const std::optional<QString>& payload,
                              const QString& category) {
    const QString& target = category == kOffCategory ? untagged_category_ : category;
    if (target != kOffCategory && target == current_category_)
        AppendStyledLine(text, payload, ColorOf(LogType::Message));
}

void DebugConsole::OnLogMessage(const QString& message, const QString& trace, LogType type) {
    const auto now = std::chrono::floor<std::chrono::seconds>(GetStage().GetScheduler().GetClock().Wall());
    const QString time = QDateTime::fromSecsSinceEpoch(now.time_since_epoch().count()).toString("HH:mm:ss");
    entries_.push_back({time + "  " + message, "    from " + trace.section('\n', 0, 0), type});
    if (entries_.size() > kMostEntries)
        entries_.pop_front();
    AutoScroll();
}

void DebugConsole::MoveSelection(int delta) {
    selected_line_ = std::clamp(selected_line_ + delta, kNoLine, previous_line_count_ - 1);
    ListEntries();
}

void DebugConsole::HandleLinkClick() {
    const Node& canvas = GetStage().Canvas();
    const QPointF pointer = input_->CurrentPointer().last_position;
    const QPointF on_canvas(pointer.x(), canvas.height() - pointer.y());
    if (!scroll_view_->contains(scroll_view_->mapFromItem(&canvas, on_canvas)))
        return;
    const QPointF point = log_text_->mapFromItem(&canvas, on_canvas);
    QString id;
    QMetaObject::invokeMethod(log_text_, "linkAt", Q_RETURN_ARG(QString, id), Q_ARG(qreal, point.x()),
                              Q_ARG(qreal, point.y()));
    const std::optional<QStringList> parts = ParseLinkId(id);
    if (!parts)
        return;
    link_payload_ = QUrl::fromPercentEncoding(parts->at(1).toUtf8());
    bool is_number = false;
    if (const int line = parts->front().toInt(&is_number); is_number)
        selected_line_ = line;
    ListEntries();
}

std::optional<QStringList> DebugConsole::ParseLinkId(const QString& id) {
    return id.contains(':') ? std::optional(id.split(':')) : std::nullopt;
}

void DebugConsole::AppendStyledLine(const QString& text, const std::optional<QString>& payload,
                                    const QString& color) {
    if (!text.contains(filter_))
        return;
    QString style = "text-decoration: none; color: " + color;
    if (line_count_ == selected_line_) {
        link_payload_ = payload;
        style += "; background-color: " + kSelectedBackground;
    }
    lines_ += QString("<div style='white-space: pre-wrap'><a href='%1:%2' style='%3'>%4</a></div>")
                  .arg(QString::number(line_count_++), QUrl::toPercentEncoding(payload.value_or("")), style,
                       text.toHtmlEscaped());
}

void DebugConsole::ClearLines() {
    lines_.resize(0);
    line_count_ = 0;
}

void DebugConsole::ListEntries() {
    if (current_category_ != kLogCategory)
        return;
    ClearLines();
    for (const DebugConsoleEntry& entry : entries_) {
        if (entry.message.contains(filter_)) {
            AppendStyledLine(entry.message, std::nullopt, ColorOf(entry.type));
            AppendStyledLine(entry.source, std::nullopt, ColorOf(entry.type));
        }
    }
    RefreshText();
}

void DebugConsole::Rebuild() {
    ListEntries();
    if (current_category_ == kLogCategory)
        scroll_view_->SetNormalizedPosition(0);
}

void DebugConsole::AutoScroll() {
    if (scroll_view_->NormalizedPosition() <= kNearTheBottom)
        Rebuild();
    else
        ListEntries();
}

void DebugConsole::RefreshText() {
    previous_line_count_ = line_count_;
    if (lines_ == shown_lines_)
        return;
    shown_lines_ = lines_;
    log_text_->setProperty("text", shown_lines_);
}

}  // namespace keyfold
