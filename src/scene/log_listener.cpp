/*
 * Prints each message to standard error on the thread that logged it, then queues a call to the
 * application object, which runs the callbacks on that object's thread. Listeners are children of
 * the application, so it must exist before the first of them.
 */
#include "scene/log_listener.h"

#include <cstdio>

#include <QCoreApplication>

namespace keyfold {
namespace {

/// Qt's message handler carries no context, so the listeners are found as children of the application.
QList<LogListener*> Listeners() {
    return QCoreApplication::instance()->findChildren<LogListener*>(Qt::FindDirectChildrenOnly);
}

LogType ToLogType(QtMsgType type) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return LogType::Message;
    return type == QtWarningMsg ? LogType::Warning : LogType::Error;
}

}  // namespace

LogListener::LogListener(Callback callback)
    : QObject(QCoreApplication::instance()), callback_(std::move(callback)) {
    qInstallMessageHandler(&LogListener::Handle);
}

LogListener::~LogListener() {
    // The listener being destroyed is still a child here, because QObject's own destructor
    // detaches it later. A count of one therefore means it is the last.
    if (Listeners().size() == 1)
        qInstallMessageHandler(nullptr);
}

void LogListener::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    const QString trace = context.file != nullptr
                              ? QString("%1:%2").arg(context.file, QString::number(context.line))
                              : QString(context.category);
    // The text is captured by value, as the context's strings need not outlive the handler.
    // Listeners are looked up on delivery, so one destroyed in between is not called.
    const auto deliver = [=] {
        for (LogListener* listener : Listeners())
            listener->callback_(message, trace, ToLogType(type));
    };
    QMetaObject::invokeMethod(QCoreApplication::instance(), deliver, Qt::QueuedConnection);
}

}  // namespace keyfold
