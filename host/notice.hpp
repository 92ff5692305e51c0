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

class Notices {
  public:
    void sendTo(NoticeSink sink) { sink_ = std::move(sink); }
    void tell(std::string_view text) const;
    // After a write of file: a failure is told once, until a write of that file succeeds
    // again; the same failure again says nothing new.
    void afterWrite(const std::string& file, const Result<void>& written);

  private:
    NoticeSink sink_;
    std::map<std::string, std::string, std::less<>> told_;  // file -> reason
};

}  // namespace host
