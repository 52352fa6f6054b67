#include "tests/sync/folder/folder_rig.h"
#include "tests/sync/target_contract.h"

namespace keyfold {

INSTANTIATE_TEST_SUITE_P(Folder, TargetContract,
                         testing::Values(TargetKind{"Apache",
                                                    [](const TestAuthority& authority) {
                                                        return std::make_unique<FolderRig>(authority);
                                                    }}),
                         testing::PrintToStringParamName());

}  // namespace keyfold
