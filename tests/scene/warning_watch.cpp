/*
 * Fails the running test for a warning that it did not expect and for an expected one that never
 * came. Expect adds a text to a list, a matching message strikes it off, and the end of the test
 * reports what is left. Expect finds the watch by name among the application's children, so the
 * application must exist first and the watch after it.
 */
#include "tests/scene/warning_watch.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>

namespace keyfold {
namespace {

constexpr const char* kName = "warningWatch";

}  // namespace

WarningWatch::WarningWatch()
    : QObject(QCoreApplication::instance()), listener_(std::bind_front(&WarningWatch::OnMessage, this)) {
    setObjectName(kName);
}

void WarningWatch::Expect(const QString& text) {
    dynamic_cast<WarningWatch&>(*QCoreApplication::instance()->findChild<QObject*>(kName))
        .expected_.append(text);
}

void WarningWatch::OnTestEnd(const testing::TestInfo& /*test*/) {
    // The last messages, those of the tear-down among them, are still on their way.
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    // Empties the list too, so that a leftover text cannot excuse a warning in the next test.
    for (const QString& text : std::exchange(expected_, {}))
        ADD_FAILURE() << "no warning said: " << text.toStdString();
}

void WarningWatch::OnMessage(const QString& message, const QString& trace, LogType type) {
    if (type == LogType::Message)
        return;
    // A warning strikes off one text only, so two equal warnings need two calls of Expect.
    const auto match =
        std::ranges::find_if(expected_, [&](const QString& text) { return message.contains(text); });
    if (match != expected_.end())
        expected_.removeAt(match - expected_.begin());
    else
        ADD_FAILURE() << "a warning from " << trace.toStdString() << ": " << message.toStdString();
}

}  // namespace keyfold
