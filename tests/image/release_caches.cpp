// Frees the font caches once every test has drawn, so the leak checker sees only this code.
#include <gtest/gtest.h>

#include "frontend/image/release.hpp"

namespace {

class FontCaches : public ::testing::Environment {
  public:
    void TearDown() override { image::releaseCaches(); }
};

const auto* const kFontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);

}  // namespace
