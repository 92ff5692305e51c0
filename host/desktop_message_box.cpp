// Message boxes: a value or an error shown to the person, who closes it; the method that
// showed it waits meanwhile in the same nested loop as wait.
#include "host/desktop.hpp"

namespace host {

void Desktop::view(std::string_view text) {
    if (!frontend_.showsMessageBoxes()) return frontend_.view(text);
    showMessageBox("View", text);
}

void Desktop::errorShow(std::string_view text) {
    if (!frontend_.showsMessageBoxes()) return frontend_.errorShow(text);
    showMessageBox("Error", text);
}

void Desktop::showMessageBox(std::string_view title, std::string_view text) {
    boxes_.push_back({std::string(title), std::string(text)});
    const std::size_t depth = boxes_.size();
    changed();
    while (boxes_.size() >= depth && !ended_ && !inputEnded_) pump(false);
    if (boxes_.size() >= depth) boxes_.resize(depth - 1);  // the run ended with the box open
    changed();
}

void Desktop::closeMessageBox() {
    if (boxes_.empty()) return;
    boxes_.pop_back();
    changed();
}

}  // namespace host
