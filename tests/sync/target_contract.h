#pragma once

#include <gtest/gtest.h>

#include "tests/sync/sync_device.h"

namespace keyfold {

/// What every sync target must do. A target joins, in a test file of its own, with
///
///     INSTANTIATE_TEST_SUITE_P(Folder, TargetContract, testing::Values(TargetKind{...}),
///                              testing::PrintToStringParamName());
class TargetContract : public testing::TestWithParam<TargetKind> {
protected:
    /// Signs `device_` in.
    void SetUp() override;

    AsyncResult<bool> Upload(const std::string& name, ByteView content);
    AsyncResult<Bytes> Download(const std::string& name);
    AsyncResult<bool> Delete(const std::string& name);

    /// Every call fails, none as a missing file, and the file `name` stays as it is.
    void ExpectEveryCallToFail(const std::string& name);

    TestAuthority authority_;
    std::unique_ptr<TargetRig> rig_ = GetParam().make_rig(authority_);
    SyncDevice device_{*rig_, authority_.CaFile()};
};

}  // namespace keyfold
