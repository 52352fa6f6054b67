#include "vault/remote/async_result.h"

#include <atomic>
#include <thread>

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

TEST(AsyncResultTest, DetachedHandlerIsNotCalled) {
    AsyncResult<int> result;
    std::vector<int> called;
    const auto first = result.OnCompleted([&](const AsyncResult<int>*) { called.push_back(1); });
    const auto second = result.OnCompleted([&](const AsyncResult<int>*) { called.push_back(2); });
    EXPECT_NE(first, second);

    EXPECT_TRUE(result.DetachHandler(first));
    EXPECT_FALSE(result.DetachHandler(first));
    result.SetValue(3);

    EXPECT_EQ(called, std::vector<int>{2});
    EXPECT_FALSE(result.DetachHandler(second)) << "a called handler is no longer attached";
}

TEST(AsyncResultTest, HandlersMayBeAttachedAndDetachedFromTwoThreadsAtOnce) {
    AsyncResult<int> result;
    std::atomic<int> calls = 0;
    const auto churn = [&] {
        for (int round = 0; round < 2000; ++round)
            result.DetachHandler(result.OnCompleted([&](const AsyncResult<int>*) { calls += 100; }));
        result.OnCompleted([&](const AsyncResult<int>*) { ++calls; });
    };
    std::thread other(churn);
    churn();
    other.join();

    result.SetValue(1);
    EXPECT_EQ(calls, 2);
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
