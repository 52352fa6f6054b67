/*
 * Owns the window, the QML engine and the canvas under which scenes are created, and drives the
 * frames of their components. Input, a resize or a waiting routine requests a frame, which a timer
 * runs no sooner than one frame period after the last; without requests, an idle timer takes over.
 * A frame first resolves the promise its waiters hold, then starts new components, then updates
 * the started ones.
 */
#include "scene/stage.h"

#include <algorithm>
#include <stdexcept>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "scene/node.h"

namespace keyfold {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr Duration kIdlePeriod = 1s;
constexpr QSize kWindowSize(480, 820);
constexpr QSize kSmallestWindow = (Stage::kReferenceSize * Stage::kSmallestScale).toSize();
/// A large window gets more room rather than ever larger letters.
constexpr qreal kLargestScale = 0.8;

// Qt takes the choice of renderer only before the first window is constructed, so it is made here,
// ahead of that.
std::unique_ptr<QQuickWindow> MakeWindow() {
    // The software renderer starts three times as fast as OpenGL, and the shapes draw through its painter.
    if (QQuickWindow::sceneGraphBackend() != "software")
        QQuickWindow::setSceneGraphBackend("software");
    auto window = std::make_unique<QQuickWindow>();
    window->setMinimumSize(kSmallestWindow);
    window->resize(kWindowSize);
    return window;
}

}  // namespace

Stage::Stage(Scheduler& scheduler)
    : scheduler_(scheduler),
      last_frame_(scheduler.Now()),
      engine_(std::make_unique<QQmlEngine>()),
      window_(MakeWindow()),
      canvas_(new Node(window_->contentItem())) {
    engine_->addImportPath("qrc:/qml");
    SetTargetFrameRate(kDefaultFrameRate);
    canvas_->setTransformOrigin(QQuickItem::TopLeft);
    FitCanvas();
    connect(window_.get(), &QWindow::widthChanged, this, &Stage::FitCanvas);
    connect(window_.get(), &QWindow::heightChanged, this, &Stage::FitCanvas);
    window_->installEventFilter(this);
    Adopt(*canvas_);
}

Stage::~Stage() {
    window_->removeEventFilter(this);
    // Done while the engine, the window and the other members still exist, since nodes may use
    // them as they go.
    canvas_->DestroyImmediately();
}

Node& Stage::Instantiate(QQmlComponent& scene, QQuickItem& parent, const QVariantMap& properties) {
    QQmlContext* context = scene.creationContext();
    // Creation is split so that the properties and the parent are in place before completeCreate
    // runs componentComplete. The pointer owns the object until the checks have passed, so a throw
    // frees it.
    std::unique_ptr<QObject> object(scene.beginCreate(context != nullptr ? context : engine_->rootContext()));
    auto* node = qobject_cast<Node*>(object.get());
    if (node != nullptr) {
        scene.setInitialProperties(node, properties);
        node->setParentItem(&parent);
    }
    if (object != nullptr)
        scene.completeCreate();
    if (node == nullptr || scene.isError())
        throw std::runtime_error("a scene cannot be created: " + scene.errorString().toStdString());
    object.release()->setParent(&parent);
    Adopt(*node);
    return *node;
}

Node& Stage::Load(const QString& module, const QString& type, const QVariantMap& properties) {
    QQmlComponent scene(engine_.get());
    scene.setData(QString("import %1\n%2 {}").arg(module, type).toUtf8(), {});
    return Instantiate(scene, *canvas_, properties);
}

void Stage::Adopt(Node& node) {
    node.Join(*this);
}

void Stage::Clear() {
    // One by one, and all off the stage before any is freed, because components refer to each other.
    const std::vector<Node*> nodes = canvas_->ChildNodes();
    // In reverse, so the last child leaves first and is freed first.
    const Node::Nodes guarded(nodes.rbegin(), nodes.rend());
    for (Node* node : guarded) {
        if (node != nullptr)
            node->Leave();
    }
    for (Node* node : guarded)
        delete node;
}

void Stage::SetTargetFrameRate(int frames_per_second) {
    frame_period_ = Duration(1s) / frames_per_second;
}

void Stage::RequestFrame() {
    if (std::exchange(frame_requested_, true))
        return;
    const Duration now = scheduler_.Now();
    // After an idle spell the last frame is taken to be one period ago. At 60 frames a second, 500
    // ms of rest give no delay and a time step of about 17 ms, so motion does not jump; 5 ms after
    // a frame, the wait is about 12 ms.
    last_frame_ = std::max(last_frame_, now - frame_period_);
    frame_timer_ = scheduler_.CallAfter(last_frame_ + frame_period_ - now, [this] { RunFrame(); });
}

Task<> Stage::NextFrame() {
    RequestFrame();
    return frame_.GetTask();
}

// Waits for whichever frame comes next without asking for one, so it can take as long as the idle
// period.
Task<> Stage::NextFrameWithoutHurry() {
    return frame_.GetTask();
}

bool Stage::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->isInputEvent())
        RequestFrame();
    return false;
}

void* Stage::FindService(const std::type_info& type) const {
    const auto service = services_.find(type);
    if (service == services_.end())
        throw std::logic_error(std::string("the stage provides no ") + type.name());
    return service->second;
}

void Stage::FitCanvas() {
    const QSizeF size = window_->size();
    const qreal scale = std::min(
        {size.width() / kReferenceSize.width(), size.height() / kReferenceSize.height(), kLargestScale});
    // A window without width or height would lead to a division by zero below.
    if (scale <= 0)
        return;
    canvas_->setScale(scale);
    // Scaled from its top left corner, the canvas covers the window exactly: at scale 0.5, a 480
    // by 820 window has a canvas of 960 by 1640.
    canvas_->setSize(size / scale);
    RequestFrame();
}

void Stage::RunFrame() {
    const Duration now = scheduler_.Now();
    delta_time_ = now - std::exchange(last_frame_, now);
    // Cleared before any waiter or component runs, so that a request made during this frame books
    // the next one.
    frame_requested_ = false;
    frame_timer_ = scheduler_.CallAfter(kIdlePeriod, [this] { RunFrame(); });
    // The new promise is in place before the old one resolves, so a routine that resumes and calls
    // NextFrame again waits for the next frame, not this one.
    std::exchange(frame_, Promise<>(scheduler_)).Resolve();

    ForEachRunning([](Behaviour& behaviour) {
        if (!std::exchange(behaviour.started_, true))
            behaviour.Start();
    });
    ForEachRunning([](Behaviour& behaviour) {
        // A component enabled during this pass has not had its Start yet, and waits for the next
        // frame.
        if (behaviour.started_)
            behaviour.Update();
    });
}

void Stage::ForEachRunning(void (*step)(Behaviour&)) {
    // A step may enable or disable any component, so the walk finds its place anew each time.
    for (auto item = running_.begin(); item != running_.end();) {
        // Copied, because the step may remove the entry. With keys 1, 2 and 3, a step on 2 that
        // removes itself still goes on to 3.
        const auto [key, behaviour] = *item;
        step(*behaviour);
        item = running_.upper_bound(key);
    }
}

}  // namespace keyfold
