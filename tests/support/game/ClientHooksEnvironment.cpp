#include <gtest/gtest.h>

#include "app/FillHooks.h"

namespace {

/// Fills the client's hooks before the first test, as the client's start-up does.
class ClientHooksEnvironment final : public testing::Environment {
public:
    void SetUp() override { FillClientHooks(); }
};

[[maybe_unused]] testing::Environment* const gClientHooks =
    testing::AddGlobalTestEnvironment(new ClientHooksEnvironment);

}  // namespace
