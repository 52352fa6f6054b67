#include "uikit/coroutine_runner.h"

#include "scene/stage.h"

namespace keyfold {

View& CoroutineRunner::Instance() {
    if (host_ == nullptr) {
        host_ = new View(&stage_.Canvas());
        host_->setObjectName("coroutineRunner");
        stage_.Adopt(*host_);
    }
    return *host_;
}

void CoroutineRunner::DestroyInstance() {
    if (View* host = std::exchange(host_, nullptr))
        host->Destroy();
}

}  // namespace keyfold
