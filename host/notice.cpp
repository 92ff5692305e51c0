#include "host/notice.hpp"

#include <utility>

namespace host {

namespace {

NoticeSink& sink() {
    static NoticeSink s;
    return s;
}

}  // namespace

void notice(std::string_view text) {
    if (sink()) sink()(text);
}

NoticeSink setNoticeSink(NoticeSink s) {
    return std::exchange(sink(), std::move(s));
}

}  // namespace host
