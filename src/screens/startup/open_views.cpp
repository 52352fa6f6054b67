/*
 * Looks up the `Lockable` views on the stage afresh for each call, then commits their input or
 * closes them. The lock saves before it closes, so input is taken while its view is still open.
 */
#include "screens/startup/open_views.h"

#include "scene/node.h"
#include "scene/stage.h"
#include "screens/presentation/lockable.h"
#include "vault/vault_services.h"

namespace keyfold::OpenViews {
namespace {

std::vector<Lockable*> FindAll(Stage& stage) {
    std::vector<Lockable*> views;
    for (Node* node : stage.Canvas().GetAllInside<Node>()) {
        if (auto* view = dynamic_cast<Lockable*>(node))
            views.push_back(view);
    }
    return views;
}

}  // namespace

Task<VaultStatus> SavePendingInput(Stage& stage, VaultServices& vault) {
    bool changed = false;
    // `|=` reaches every view; a short-circuiting `||` would skip those after the first change.
    for (Lockable* view : FindAll(stage))
        changed |= view->CommitPendingInput();
    const AppRecord* record = vault.state.GetRecord();
    if (changed || (record != nullptr && record->IsDirty()))
        vault.local.SaveAsync();
    return vault.local.FinishSaves();
}

void CloseForLock(Stage& stage) {
    for (Lockable* view : FindAll(stage))
        view->CloseForLock();
}

}  // namespace keyfold::OpenViews
