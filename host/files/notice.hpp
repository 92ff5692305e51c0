// The host's own notices to the person, such as a failed write of the exchange file: the
// host says what went wrong and goes on. Each desktop keeps its own (host/services.hpp) and
// hands them to its front end; before a sink is set they go nowhere.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "host/result.hpp"

namespace host {

using NoticeSink = std::function<void(std::string_view)>;
// Asked while the host waits for another writer's lock: waits at most timeoutMs for ready to
// become readable (and for whatever else it watches), and says whether to go on (false gives
// up). Asked again until the wait is over.
using WaitHook = std::function<bool(std::string_view said, int ready, int timeoutMs)>;

class Notices {
  public:
    void sendTo(NoticeSink sink) { sink_ = std::move(sink); }
    void waitVia(WaitHook hook) { wait_ = std::move(hook); }
    void tell(std::string_view text) const;
    // After a write of file: a failure is told once, until a write of that file succeeds
    // again; the same failure again says nothing new.
    void afterWrite(const std::string& file, const Result<void>& written);

    // A write of file waits for another writer: what it waits for is told once, and the hook
    // says whether to go on. After a wait for file that failed, later writes of it do not wait
    // until one succeeds: each request waits at most once, never once for each write.
    bool waiting(const std::string& file, std::string_view said, int ready, int timeoutMs);

  private:
    NoticeSink sink_;
    WaitHook wait_;
    struct Wait {
        std::string said;     // what was told of it
        bool failed = false;  // the write it was for failed
    };
    std::map<std::string, Wait, std::less<>> waits_;        // file -> its last wait
    std::map<std::string, std::string, std::less<>> told_;  // file -> reason
};

}  // namespace host
