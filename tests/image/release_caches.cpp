// Frees the font caches once every test has drawn, so the leak checker sees only this code.
#include <gtest/gtest.h>

#include "frontend/image/release.hpp"

namespace {

class FontCaches : public ::testing::Environment {
  public:
    void TearDown() override { image::releaseCaches(); }
};

// GoogleTest registers environments before main, from a static initialiser like this one.
// NOLINTNEXTLINE(cert-err58-cpp)
const auto* const kFontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);

}  // namespace
