/*
 * Turns an event kind into its name through a table ordered by the values of On.
 */
#include "host/event.hpp"

namespace host {

std::string_view eventName(On e) {
    static constexpr std::string_view kNames[kEventKinds] = {
        "open", "close", "setFocus", "keyPhysical", "mouseClick", "mouseDouble", "pushButton",
    };
    return kNames[static_cast<int>(e)];
}

}  // namespace host
