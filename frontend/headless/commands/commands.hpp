// The scripted driver's commands: one table row each, and the functions that carry them out,
// grouped by subject in the files beside this one.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/headless/driver.hpp"

namespace headless {

using Args = std::span<const Word>;  // the words after the verb

struct Command {
    std::string_view verb;
    std::size_t minArgs, maxArgs;
    std::string_view usage;
    void (*run)(Driver&, host::DesktopView&, const Args&);
};

std::span<const Command> commands();

// mouse.cpp
void click(Driver& s, host::DesktopView& d, const Args& a);
void clickAt(Driver& s, host::DesktopView& d, const Args& a);
void doubleClick(Driver& s, host::DesktopView& d, const Args& a);
void doubleClickAt(Driver& s, host::DesktopView& d, const Args& a);
// keys.cpp
void key(Driver& s, host::DesktopView& d, const Args& a);
// typing.cpp
void type(Driver& s, host::DesktopView& d, const Args& a);
void paste(Driver& s, host::DesktopView& d, const Args& a);
// TEXT of type and paste with the escapes the driver prints read back: \xHH (a byte),
// \u{HHHH} (a character), \\ (a backslash); nullopt for any other escape.
std::optional<std::string> unescaped(std::string_view text);
// The key a word names: a name of host/keys.hpp as it is, or one character as the terminal
// delivers it ("a" -> VK_A, "A" -> VK_A with Shift, "/" -> VK_OEM_2); nullopt for anything else.
std::optional<host::KeyPress> keyPress(std::string_view word);
// windows.cpp
void activate(Driver& s, host::DesktopView& d, const Args& a);
void minimize(Driver& s, host::DesktopView& d, const Args& a);
void close(Driver& s, host::DesktopView& d, const Args& a);
void windows(Driver& s, host::DesktopView& d, const Args& a);
// form.cpp
void call(Driver& s, host::DesktopView& d, const Args& a);
void get(Driver& s, host::DesktopView& d, const Args& a);
void vars(Driver& s, host::DesktopView& d, const Args& a);
void objects(Driver& s, host::DesktopView& d, const Args& a);
void fails(Driver& s, host::DesktopView& d, const Args& a);
// records.cpp
void log(Driver& s, host::DesktopView& d, const Args& a);
void ini(Driver& s, host::DesktopView& d, const Args& a);
// clock.cpp
void today(Driver& s, host::DesktopView& d, const Args& a);
void time(Driver& s, host::DesktopView& d, const Args& a);
void wait(Driver& s, host::DesktopView& d, const Args& a);
// A duration as `wait` takes it: "500ms", "2s", "1.5s"; nullopt for anything else or one
// longer than a day.
std::optional<int> durationMs(std::string_view word);
// snapshot.cpp
void snapshot(Driver& s, host::DesktopView& d, const Args& a);

}  // namespace headless
