#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/StateStore.hpp"
#include "tests/support/Session.hpp"

namespace hatchling::test {

namespace {

// Every test runs in a session of its own: the worlds it makes share it, and code it calls with
// no world at hand (the record, the options) reaches it. Nothing of one test's game state is
// seen by the next.
class SessionPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        session_.emplace(std::make_shared<eng::StateStore>());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { session_.reset(); }

    std::optional<eng::StateStore::Scope> session_;
};

}  // namespace

void giveEachTestASession() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
}

}  // namespace hatchling::test
