// The host's own notices to the person, such as a failed write of the exchange file: the
// host says what went wrong and goes on. The running desktop hands them to its front end;
// without one they go nowhere.
#pragma once

#include <functional>
#include <string_view>

namespace host {

using NoticeSink = std::function<void(std::string_view)>;

void notice(std::string_view text);

// Installs the sink and gives back the one it replaces.
NoticeSink setNoticeSink(NoticeSink sink);

}  // namespace host
