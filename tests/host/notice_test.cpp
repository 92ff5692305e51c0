// The host's notices go to the listener that started last among those still listening,
// whatever order they stop in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/notice.hpp"

namespace {

TEST(NoticeTest, TheLatestListenerHearsAndListenersMayStopInAnyOrder) {
    std::vector<std::string> first, second;
    host::listenToNotices(&first, [&](std::string_view t) { first.emplace_back(t); });
    host::listenToNotices(&second, [&](std::string_view t) { second.emplace_back(t); });
    host::notice("a");
    host::stopListening(&first);  // the earlier one stops first
    host::notice("b");
    host::stopListening(&second);
    host::notice("c");  // nobody listens: it goes nowhere
    EXPECT_EQ(first, std::vector<std::string>{});
    EXPECT_EQ(second, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
