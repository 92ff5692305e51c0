// Work handed to a form's thread from another thread. A form's methods, its timers and the
// work posted to it all run on the thread that runs the form, one at a time, between the
// person's events; no other thread may touch the form or its objects. A thread that has
// something for the form (a result, a progress line) posts a function, which runs there.
#pragma once

#include <functional>
#include <memory>

namespace host {

struct PostBox;

// A handle on a form's post box (Form::poster()): copy it into the thread that needs it.
// Copies may be used from any thread at once.
class Poster {
  public:
    Poster() = default;
    // Queues work to run on the form's thread, in the order posted, and wakes its loop. False,
    // with the work dropped, once the form has closed (or on a handle never given out).
    bool post(std::function<void()> work) const;
    // Whether the form is still open to take work.
    bool isOpen() const;

  private:
    friend class Window;
    explicit Poster(std::shared_ptr<PostBox> box) : box_(std::move(box)) {}
    std::shared_ptr<PostBox> box_;
};

}  // namespace host
