#include "vault/async_result.h"

#include <gtest/gtest.h>

namespace keyfold {
namespace {

TEST(AsyncResultTest, HandlerGetsTheResultOnSuccessAndNullOnFailure) {
    std::vector<const AsyncResult<int>*> seen;
    AsyncResult<int> good;
    AsyncResult<int> bad;
    for (AsyncResult<int>* result : {&good, &bad})
        result->OnCompleted([&](const AsyncResult<int>* argument) { seen.push_back(argument); });
    EXPECT_FALSE(good.Succeeded());

    good.SetValue(7);
    bad.SetError({});

    EXPECT_EQ(seen, (std::vector<const AsyncResult<int>*>{&good, nullptr}));
    EXPECT_TRUE(good.Succeeded());
    EXPECT_TRUE(bad.IsCompleted() && bad.IsFailed() && !bad.Succeeded());
}

TEST(AsyncResultTest, OnlyTheProvidersOwnWordMeansNotFound) {
    using Result = AsyncResult<std::string>;
    EXPECT_TRUE(IsNotFound(ToBoolResult(Result(ApiException{"gone", ApiErrorCode::NotFound}))));
    EXPECT_FALSE(IsNotFound(Result(WebRequestException{"gone", 404})));
    EXPECT_FALSE(IsNotFound(Result::Fail("gone")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Result::Fail("").Error()));
}

TEST(AsyncResultTest, ConversionsGoByStateAndNotByValue) {
    EXPECT_TRUE(ToBoolResult(AsyncResult<bool>(false)).Value());
    EXPECT_TRUE(FailFrom(AsyncResult<bool>(true)).IsFailed());
}

}  // namespace
}  // namespace keyfold
