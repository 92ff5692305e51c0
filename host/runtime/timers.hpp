// The desktop's timers (Form::startTimer): work of a form's window due at a time on the
// desktop's timeline, once or at a beat. Times are milliseconds on that timeline: the machine's
// steady clock, or the simulated time the scripted driver lets pass.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace host {

class Timers {
  public:
    struct Due {
        std::uint64_t id;
        std::uint64_t window;
        std::int64_t at;
        std::function<void()> work;
    };

    std::uint64_t start(std::uint64_t window, std::int64_t at, std::int64_t period,
                        std::function<void()> work);
    void stop(std::uint64_t id);
    void stopAllOf(std::uint64_t window);
    // The earliest time a timer falls due; nullopt with none.
    std::optional<std::int64_t> next() const;
    // The earliest timer due by now, taken: a repeating one is started again on its beat,
    // past now (the beats it missed are not made up), a one-off one is gone. Earlier
    // started first among timers due at the same time.
    // Timers started at or after the start numbered startedBefore are left for later.
    std::optional<Due> take(std::int64_t now, std::uint64_t startedBefore = UINT64_MAX);
    // The number the next start gets.
    std::uint64_t nextStart() const { return nextId_; }

  private:
    struct Timer {
        std::uint64_t id;
        std::uint64_t window;
        std::int64_t at;
        std::int64_t period;  // 0: once
        std::shared_ptr<std::function<void()>> work;
    };
    std::vector<Timer> timers_;
    std::uint64_t nextId_ = 1;
};

}  // namespace host
