// A front end that shows nothing and has no input: for benchmarks, where recording the
// screen services would cost more than what is measured.
#pragma once

#include "host/runtime/desktop.hpp"

namespace testing_support {

class NullFrontend : public host::Frontend {
  public:
    void beep() override {}
    void message(std::string_view) override {}
    void errorShow(std::string_view) override {}
    void view(std::string_view) override {}
    bool deliverNext(host::DesktopView&) override { return false; }
};

}  // namespace testing_support
