// A front end for in-process tests: records what the screen services were asked and feeds
// the desktop the person's input from a queue.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/runtime/desktop.hpp"

namespace testing_support {

class TestFrontend : public host::Frontend {
  public:
    std::vector<std::string> log;  // "beep", "message TEXT", "errorShow TEXT", "view TEXT"
    std::deque<std::function<void(host::DesktopView&)>> input;

    void beep() override { log.emplace_back("beep"); }
    void message(std::string_view t) override { log.push_back("message " + std::string(t)); }
    void errorShow(std::string_view t) override { log.push_back("errorShow " + std::string(t)); }
    void view(std::string_view t) override { log.push_back("view " + std::string(t)); }
    bool boxes = false;  // shows message boxes, as the terminal does
    bool showsMessageBoxes() const override { return boxes; }
    bool deliverNext(host::DesktopView& d) override {
        if (input.empty()) return false;
        auto next = std::move(input.front());
        input.pop_front();
        next(d);
        return true;
    }
};

}  // namespace testing_support
