// The data manager's polling contract and its tagged result: a failed task, a task
// without a value and an unfinished one are three different answers.

#include "app/loader/VelmoriaDataManager.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace velmoria::loader::test_data_manager {
namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
using State = VelmoriaDataManager::ResultState;

class Box : public ruv::Object {
public:
    explicit Box(int v) : value(v) {}
    int value;
};

// The outcome of a task is whatever the function does: return an object, return null or throw.
// Nothing is caught here, so an exception leaves call() and reaches the manager.
class LambdaTask : public VelmoriaDataManager::Task {
public:
    explicit LambdaTask(std::function<Ref<ruv::Object>()> f) : f_(std::move(f)) {}
    Ref<ruv::Object> call() override { return f_(); }

private:
    std::function<Ref<ruv::Object>()> f_;
};

// Only a StateError becomes text. "no error" means getResult() returned normally, which matches no
// message the tests expect.
String pendingMessage(VelmoriaDataManager& m) {
    try {
        m.getResult();
    } catch (const ruv::StateError& e) {
        return e.getMessage();
    }
    return String(u"no error");
}

TEST(DataManagerTest, WithoutATaskItIsDoneAtOnceAndHasNoResult) {
    auto m = make<VelmoriaDataManager>();
    // True here does not promise a result: the state stays PENDING, so a caller has to check both.
    EXPECT_TRUE(m->update());
    EXPECT_EQ(m->getResultState(), State::PENDING);
    EXPECT_EQ(pendingMessage(*m), u"Loading not complete or didnt start!");
}

TEST(DataManagerTest, OutcomesAreTagged) {
    struct Case {
        const char* what;
        std::function<Ref<ruv::Object>()> body;
        State state;
    } cases[] = {
        {"a value", [] { return Ref<ruv::Object>(make<Box>(7)); }, State::DONE},
        {"no value", [] { return Ref<ruv::Object>(); }, State::DONE},
        {"a failure", []() -> Ref<ruv::Object> { throw ruv::IOException(String(u"disk gone")); }, State::FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = make<VelmoriaDataManager>();
        m->setAsyncTask(make<LambdaTask>(c.body));
        EXPECT_FALSE(m->update());  // submission
        EXPECT_EQ(pendingMessage(*m), u"Loading not complete or didnt start!");
        // A failure stays inside the manager: update() only reports the end.
        EXPECT_NO_THROW(m->finishLoading());
        EXPECT_TRUE(m->update());
        EXPECT_EQ(m->getResultState(), c.state);
        if (c.state == State::FAILED) {
            try {
                m->getResult();
                ADD_FAILURE() << "no error";
            } catch (const ruv::RuntimeError& e) {
                EXPECT_EQ(e.getMessage(), u"Loading failed");
                // The cause is an exception_ptr, so rethrowing it is how the type thrown by the
                // task is checked.
                EXPECT_THROW(std::rethrow_exception(e.getCause()), ruv::IOException);
                EXPECT_EQ(m->getFailure(), e.getCause());
            }
        } else {
            Ref<ruv::Object> r = m->getResult();
            // Null counts as -1, so both DONE cases share this line: Box(7) compares 7 with 7, the
            // empty Ref -1 with -1. The body runs a second time here, so it must be repeatable;
            // the branch keeps the throwing one out.
            EXPECT_EQ(r ? static_cast<Box*>(r.get())->value : -1, c.body() ? 7 : -1);
        }
        m->dispose();
        EXPECT_EQ(pendingMessage(*m), u"Loading not complete or didnt start!");
    }
}

TEST(DataManagerTest, ANewTaskStartsTheCycleAgain) {
    auto m = make<VelmoriaDataManager>();
    std::atomic<int> runs{0};
    for (int i = 1; i <= 2; ++i) {
        // The counter is shared by reference and atomic, while i is copied so that each task keeps
        // its own round's number.
        m->setAsyncTask(make<LambdaTask>([&runs, i] {
            ++runs;
            return Ref<ruv::Object>(make<Box>(i));
        }));
        // No update() comes first, so finishLoading() alone must start the task and see it
        // through.
        m->finishLoading();
        // Without a dispose() between rounds, the second must give 2, not the 1 left from the
        // first.
        EXPECT_EQ(static_cast<Box*>(m->getResult().get())->value, i);
    }
    EXPECT_EQ(runs.load(), 2);
}

}  // namespace
}  // namespace velmoria::loader::test_data_manager
