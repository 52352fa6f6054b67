/*
 * Drives a ProviderFacade over a scripted service whose answers stay open until a test settles
 * them, which makes the order of calls visible. The service notes its calls as text in one list
 * and keeps the promises behind them in another. Uploads, deletes and sign-ins must reach it one
 * at a time, while downloads and sign-out pass them. A call that fails or throws must still let
 * the next one have its turn.
 */
#include "sync/provider_facade.h"

#include <deque>

#include <gmock/gmock.h>

#include "platform/virtual_scheduler.h"

namespace keyfold {
namespace {

using testing::ElementsAre;

/// Notes each call, and answers it only when the test says so.
struct HeldService : FileService {
    explicit HeldService(Scheduler& to_use) : scheduler(to_use) {}

    void SignOut() override { calls.emplace_back("sign out"); }
    Task<AsyncResult<bool>> GetReadyAsync(bool /*interactive*/) override { return Hold("sign in"); }
    Task<AsyncResult<bool>> UploadAsync(std::string name, Bytes /*data*/) override {
        return Hold("put " + name);
    }
    Task<AsyncResult<bool>> DeleteAsync(std::string name) override { return Hold("delete " + name); }
    Task<AsyncResult<Bytes>> DownloadAsync(std::string name) override {
        // Only the wait and a thrown exception count here: a failure result is dropped and the
        // name still comes back as data.
        co_await Hold("get " + name);
        co_return ToBytes(name);
    }

    Task<AsyncResult<bool>> Hold(std::string call) {
        calls.push_back(std::move(call));
        return answers.emplace_back(scheduler).GetTask();
    }

    Scheduler& scheduler;
    std::vector<std::string> calls;
    std::deque<Promise<AsyncResult<bool>>> answers;
};

class ProviderFacadeTest : public testing::Test {
protected:
    ~ProviderFacadeTest() override { scheduler_.Shutdown(); }

    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
    std::unique_ptr<HeldService> owned_ = std::make_unique<HeldService>(scheduler_);
    // Must stay between its neighbours: members are initialised in order of declaration, and the
    // next line empties `owned_`. The service itself stays where it is.
    HeldService& service_ = *owned_;
    ProviderFacade facade_{scheduler_, "held", std::move(owned_)};
};

TEST_F(ProviderFacadeTest, ChangesTakeTurnsWhileDownloadsAndSignOutPass) {
    const auto first = facade_.UploadAsync({}, "1");
    facade_.UploadAsync({}, "2");
    facade_.DeleteAsync("3");
    facade_.EnsureSignedInAsync(false);
    facade_.DownloadAsync("4");
    facade_.SignOut();
    scheduler_.Settle();
    EXPECT_THAT(service_.calls, ElementsAre("put 1", "get 4", "sign out"));

    // Sign-out adds no answer, so the two lists differ in index: answers[0] belongs to "put 1" and
    // answers[1] to "get 4".
    service_.answers[0].Resolve(WebRequestException{"refused", 403});
    EXPECT_EQ(scheduler_.Await(first).ResponseCode(), 403);
    for (const char* next : {"put 2", "delete 3", "sign in"}) {
        scheduler_.Settle();
        EXPECT_EQ(service_.calls.back(), next);
        service_.answers.back().Resolve(true);
    }
    scheduler_.Settle();
    // The download of "4" is still unanswered, so an open download does not count as busy.
    EXPECT_FALSE(facade_.IsBusy());
}

TEST_F(ProviderFacadeTest, ExceptionBecomesAFailureAndFreesTheTurn) {
    const auto upload = facade_.UploadAsync({}, "1");
    const auto download = facade_.DownloadAsync("2");
    for (auto& answer : service_.answers)
        answer.Fail(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_EQ(scheduler_.Await(upload).ErrorMessage(), "broken");
    EXPECT_EQ(scheduler_.Await(download).ErrorMessage(), "broken");
    EXPECT_FALSE(facade_.IsBusy());
}

}  // namespace
}  // namespace keyfold
