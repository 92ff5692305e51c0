#include "host/notice.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace host {

namespace {

struct Listener {
    const void* owner;
    NoticeSink sink;
};

std::vector<Listener>& listeners() {
    static std::vector<Listener> all;
    return all;
}

}  // namespace

void notice(std::string_view text) {
    if (!listeners().empty()) listeners().back().sink(text);
}

void listenToNotices(const void* owner, NoticeSink sink) {
    stopListening(owner);
    listeners().push_back({owner, std::move(sink)});
}

void stopListening(const void* owner) {
    std::erase_if(listeners(), [owner](const Listener& l) { return l.owner == owner; });
}

}  // namespace host
