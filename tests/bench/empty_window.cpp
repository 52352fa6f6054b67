// The least that a Qt Quick program can do, to compare the start of Keyfold with.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    QQuickWindow::setSceneGraphBackend("software");
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 480; height: 820; visible: true }");
    return QGuiApplication::exec();
}
