// The host's own notices to the person, such as a failed write of the exchange file: the
// host says what went wrong and goes on. The desktop made last among those still running
// hands them to its front end; without one they go nowhere.
#pragma once

#include <functional>
#include <string_view>

namespace host {

using NoticeSink = std::function<void(std::string_view)>;

void notice(std::string_view text);

// While listening, owner's sink takes the notices, unless an owner that started later is
// still listening; owners may stop in any order.
void listenToNotices(const void* owner, NoticeSink sink);
void stopListening(const void* owner);

}  // namespace host
