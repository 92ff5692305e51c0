// The post box behind host::Poster: work from other threads waiting for the form's thread.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "host/runtime/window.hpp"

namespace host {

struct PostBox {
    std::mutex lock;
    std::deque<std::function<void()>> work;  // under lock
    WindowOwner* owner = nullptr;            // under lock; nullptr once the window closed
};

}  // namespace host
