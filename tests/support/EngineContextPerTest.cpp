#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/EngineContext.h"

namespace {

/// Every test runs in an engine context of its own, made before its fixture and destroyed after it,
/// so no test sees another's time, input, random sequence, services or unique components. A runtime
/// made inside a test has its own context on top of this one.
class EngineContextPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        _context = std::make_unique<Engine::EngineContext>();
    }
    void OnTestEnd(const testing::TestInfo&) override { _context.reset(); }

    std::unique_ptr<Engine::EngineContext> _context;
};

const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new EngineContextPerTest);
    return true;
}();

}  // namespace
