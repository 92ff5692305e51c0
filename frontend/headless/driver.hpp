// The scripted driver: a front end that reads the person's actions from a script, one
// command a line, and prints what the script asks to see.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/headless/words.hpp"
#include "host/desktop.hpp"

namespace headless {

class Driver : public host::Frontend {
  public:
    // Writes a window's picture to a file; false with a reason when it cannot.
    using Snapshot =
        std::function<bool(const host::Window&, const std::string& file, std::string& error)>;

    Driver(std::istream& in, std::ostream& out, Snapshot snapshot = {});

    void beep() override;
    void message(std::string_view text) override;
    void errorShow(std::string_view text) override;
    void view(std::string_view text) override;
    bool deliverNext(host::Desktop& desktop) override;

    // Carries out one line of a script; blank lines and comments do nothing.
    void execute(host::Desktop& desktop, std::string_view line);
    bool hadErrors() const { return errors_ > 0; }
    void error(const std::string& text);

  private:
    struct Command;
    static const std::vector<Command>& commands();
    host::Window* window(host::Desktop& d, const Word& title, bool mustBeVisible);
    host::Object object(host::Window& w, const Word& name);
    using MouseAction = void (host::Desktop::*)(host::Window&, int, int);
    void mouseOn(host::Desktop& d, const std::vector<Word>& a, MouseAction act);
    void mouseAt(host::Desktop& d, const std::vector<Word>& a, MouseAction act);

    void click(host::Desktop& d, const std::vector<Word>& a);
    void clickAt(host::Desktop& d, const std::vector<Word>& a);
    void dbl(host::Desktop& d, const std::vector<Word>& a);
    void dblAt(host::Desktop& d, const std::vector<Word>& a);
    void key(host::Desktop& d, const std::vector<Word>& a);
    void activate(host::Desktop& d, const std::vector<Word>& a);
    void minimize(host::Desktop& d, const std::vector<Word>& a);
    void close(host::Desktop& d, const std::vector<Word>& a);
    void call(host::Desktop& d, const std::vector<Word>& a);
    void get(host::Desktop& d, const std::vector<Word>& a);
    void vars(host::Desktop& d, const std::vector<Word>& a);
    void windows(host::Desktop& d, const std::vector<Word>& a);
    void log(host::Desktop& d, const std::vector<Word>& a);
    void ini(host::Desktop& d, const std::vector<Word>& a);
    void today(host::Desktop& d, const std::vector<Word>& a);
    void time(host::Desktop& d, const std::vector<Word>& a);
    void snapshot(host::Desktop& d, const std::vector<Word>& a);

    std::istream& in_;
    std::ostream& out_;
    Snapshot snapshot_;
    std::vector<std::string> log_;
    int errors_ = 0;
};

// "VK_LEFT" stays as it is; one letter or digit becomes its key ("a" -> "VK_A"); other single
// characters stand for themselves. "" when the word names no key.
std::string keyName(std::string_view word);

}  // namespace headless
