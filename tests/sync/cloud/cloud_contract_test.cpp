/*
 * Runs the shared `TargetContract` suite against cloud targets A, B and C. Each parameter pairs a
 * printable name with a factory that builds a `CloudRig` from the authority passed to it.
 */
#include "tests/sync/cloud/cloud_rig.h"
#include "tests/sync/target_contract.h"

namespace keyfold {
namespace {

TargetKind Cloud(std::string name, SyncMode target) {
    return {std::move(name), [target](const TestAuthority& authority) {
                return std::make_unique<CloudRig>(target, authority);
            }};
}

INSTANTIATE_TEST_SUITE_P(Cloud, TargetContract,
                         testing::Values(Cloud("A", SyncMode::TargetA), Cloud("B", SyncMode::TargetB),
                                         Cloud("C", SyncMode::TargetC)),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace keyfold
