#include "frontend/headless/driver.hpp"

#include <charconv>
#include <fstream>

#include "host/clock.hpp"
#include "host/profile.hpp"

namespace headless {

struct Driver::Command {
    std::string_view verb;
    std::size_t minArgs, maxArgs;
    std::string_view usage;
    void (Driver::*run)(host::Desktop&, const std::vector<Word>&);
};

const std::vector<Driver::Command>& Driver::commands() {
    static const std::vector<Command> kCommands = {
        {"click", 2, 2, "click WIN OBJ", &Driver::click},
        {"clickat", 3, 3, "clickat WIN X Y", &Driver::clickAt},
        {"double", 2, 2, "double WIN OBJ", &Driver::dbl},
        {"doubleat", 3, 3, "doubleat WIN X Y", &Driver::dblAt},
        {"key", 1, 2, "key KEY [shift]", &Driver::key},
        {"activate", 1, 1, "activate WIN", &Driver::activate},
        {"minimize", 1, 1, "minimize WIN", &Driver::minimize},
        {"close", 1, 1, "close WIN", &Driver::close},
        {"call", 2, 3, "call WIN METHOD [ARG]", &Driver::call},
        {"get", 3, 3, "get WIN OBJ PROP", &Driver::get},
        {"vars", 1, 1, "vars WIN", &Driver::vars},
        {"windows", 0, 0, "windows", &Driver::windows},
        {"log", 0, 0, "log", &Driver::log},
        {"ini", 0, 0, "ini", &Driver::ini},
        {"today", 1, 1, "today MM/DD/YYYY", &Driver::today},
        {"time", 1, 1, "time HH:MM:SS[.mmm]", &Driver::time},
        {"snapshot", 2, 2, "snapshot WIN FILE", &Driver::snapshot},
    };
    return kCommands;
}

Driver::Driver(std::istream& in, std::ostream& out, Snapshot snapshot)
    : in_(in), out_(out), snapshot_(std::move(snapshot)) {}

void Driver::beep() {
    log_.emplace_back("beep");
}
void Driver::message(std::string_view t) {
    log_.push_back("message " + quote(t));
}
void Driver::errorShow(std::string_view t) {
    log_.push_back("errorShow " + quote(t));
}
void Driver::view(std::string_view t) {
    log_.push_back("view " + quote(t));
}

void Driver::error(const std::string& text) {
    ++errors_;
    out_ << "error: " << text << '\n';
}

bool Driver::deliverNext(host::Desktop& desktop) {
    std::string line;
    while (std::getline(in_, line)) {
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        execute(desktop, line);
        return true;
    }
    return false;
}

void Driver::execute(host::Desktop& desktop, std::string_view line) {
    auto words = splitWords(line);
    if (!words) return error("unclosed quote in: " + std::string(line));
    if (words->empty() || words->front().text.starts_with('#')) return;
    const std::string verb = words->front().text;
    std::vector<Word> args(words->begin() + 1, words->end());
    for (const Command& c : commands()) {
        if (c.verb != verb) continue;
        if (args.size() < c.minArgs || args.size() > c.maxArgs)
            return error("usage: " + std::string(c.usage));
        return (this->*c.run)(desktop, args);
    }
    error("unknown command " + quote(verb));
}

host::Window* Driver::window(host::Desktop& d, const Word& title, bool mustBeVisible) {
    host::Window* w = d.findByTitle(title.text);
    if (!w) {
        error("no window " + quote(title.text));
        return nullptr;
    }
    if (mustBeVisible && !w->visible()) {
        error("window " + quote(title.text) + " is " + std::string(host::stateName(w->state())));
        return nullptr;
    }
    return w;
}

host::Object Driver::object(host::Window& w, const Word& name) {
    if (!name.byText) {
        host::Object o = w.find(name.text);
        if (!o.isAssigned()) error("no object " + quote(name.text) + " in " + quote(w.title()));
        return o;
    }
    for (host::Object o : w.objects())
        if (o.text() == name.text) return o;
    error("no object with the text " + quote(name.text) + " in " + quote(w.title()));
    return host::Object();
}

namespace {

std::optional<int> number(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

struct Point {
    int x, y;
};

Point centre(host::Object o) {
    const host::Rect r = o.pageRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

// A click or double-click at the centre of an object, or at a point given in twips.
void Driver::mouseOn(host::Desktop& d, const std::vector<Word>& a, MouseAction act) {
    host::Window* w = window(d, a[0], true);
    if (!w) return;
    host::Object o = object(*w, a[1]);
    if (!o.isAssigned()) return;
    const Point p = centre(o);
    (d.*act)(*w, p.x, p.y);
}

void Driver::mouseAt(host::Desktop& d, const std::vector<Word>& a, MouseAction act) {
    host::Window* w = window(d, a[0], true);
    if (!w) return;
    auto x = number(a[1].text), y = number(a[2].text);
    if (!x || !y) return error("not a point: " + a[1].text + " " + a[2].text);
    (d.*act)(*w, *x, *y);
}

void Driver::click(host::Desktop& d, const std::vector<Word>& a) {
    mouseOn(d, a, &host::Desktop::click);
}
void Driver::dbl(host::Desktop& d, const std::vector<Word>& a) {
    mouseOn(d, a, &host::Desktop::doubleClick);
}
void Driver::clickAt(host::Desktop& d, const std::vector<Word>& a) {
    mouseAt(d, a, &host::Desktop::click);
}
void Driver::dblAt(host::Desktop& d, const std::vector<Word>& a) {
    mouseAt(d, a, &host::Desktop::doubleClick);
}

std::string keyName(std::string_view word) {
    auto isUpperOrDigit = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    if (word.size() > 3 && word.starts_with("VK_")) {
        for (char c : word.substr(3))
            if (!isUpperOrDigit(c) && c != '_') return {};
        return std::string(word);
    }
    if (word.size() != 1) return {};
    char c = word[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (isUpperOrDigit(c)) return "VK_" + std::string(1, c);
    return std::string(word);
}

void Driver::key(host::Desktop& d, const std::vector<Word>& a) {
    const std::string name = keyName(a[0].text);
    if (name.empty()) return error("not a key: " + quote(a[0].text));
    if (a.size() == 2 && a[1].text != "shift") return error("usage: key KEY [shift]");
    if (!d.active()) return error("no active window");
    d.key({name, a.size() == 2});
}

void Driver::activate(host::Desktop& d, const std::vector<Word>& a) {
    host::Window* w = window(d, a[0], false);
    if (!w) return;
    if (w->state() == host::WindowState::hidden)
        return error("window " + quote(w->title()) + " is hidden");
    d.activate(*w);
}

void Driver::minimize(host::Desktop& d, const std::vector<Word>& a) {
    if (host::Window* w = window(d, a[0], false)) d.personMinimize(*w);
}

void Driver::close(host::Desktop& d, const std::vector<Word>& a) {
    if (host::Window* w = window(d, a[0], false)) d.personClose(*w);
}

void Driver::call(host::Desktop& d, const std::vector<Word>& a) {
    host::Window* w = window(d, a[0], false);
    if (!w) return;
    const std::string arg = a.size() == 3 ? a[2].text : std::string();
    if (!d.call(*w, a[1].text, arg))
        error("the form of " + quote(w->title()) + " has no method " + quote(a[1].text));
}

void Driver::get(host::Desktop& d, const std::vector<Word>& a) {
    host::Window* w = window(d, a[0], false);
    if (!w) return;
    host::Object o = object(*w, a[1]);
    if (!o.isAssigned()) return;
    const std::string& prop = a[2].text;
    if (prop == "text")
        out_ << o.text() << '\n';
    else if (prop == "color")
        out_ << host::colorName(o.color()) << '\n';
    else if (prop == "pattern")
        out_ << host::patternName(o.patternStyle()) << '\n';
    else if (prop == "frame")
        out_ << host::colorName(o.frameColor()) << '\n';
    else if (prop == "class")
        out_ << o.className() << '\n';
    else if (prop == "name")
        out_ << o.name() << '\n';
    else if (prop == "container")
        out_ << o.containerName() << '\n';
    else
        error("no property " + quote(prop));
}

namespace {

struct VarPrinter {
    host::Form& form;
    std::string operator()(host::Logical host::Form::*m) const {
        const host::Logical& v = form.*m;
        if (!v.isAssigned()) return "<unassigned>";
        return v.value() ? "true" : "false";
    }
    std::string operator()(host::String host::Form::*m) const {
        const host::String& v = form.*m;
        return v.isAssigned() ? quote(v.value()) : "<unassigned>";
    }
    std::string operator()(host::FormHandle host::Form::*m) const {
        const host::FormHandle& h = form.*m;
        if (!h.isAssigned()) return "<unassigned>";
        return h.isOpen() ? quote(h.getTitle()) : "<closed>";
    }
};

}  // namespace

void Driver::vars(host::Desktop& d, const std::vector<Word>& a) {
    host::Window* w = window(d, a[0], false);
    if (!w) return;
    VarPrinter print{w->form()};
    for (const host::VariableRow& v : w->formClass().variables)
        out_ << v.name << '=' << std::visit(print, v.member) << '\n';
}

void Driver::windows(host::Desktop& d, const std::vector<Word>&) {
    for (host::Window* w : d.windows()) {
        out_ << quote(w->title()) << ' ' << host::stateName(w->state());
        if (w == d.active()) out_ << " active";
        out_ << '\n';
    }
}

void Driver::log(host::Desktop&, const std::vector<Word>&) {
    for (const std::string& line : log_) out_ << line << '\n';
    log_.clear();
}

// Prints the exchange file line by line, whatever its line ends are.
void Driver::ini(host::Desktop&, const std::vector<Word>&) {
    std::ifstream file(host::filePath(host::windowsDir(), "cal.ini"), std::ios::binary);
    if (!file) {
        out_ << "<no file>\n";
        return;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out_ << line << '\n';
    }
}

void Driver::today(host::Desktop&, const std::vector<Word>& a) {
    try {
        host::clock::setToday(host::dateVal(a[0].text));
    } catch (const host::ConversionError& e) {
        error(e.what());
    }
}

void Driver::time(host::Desktop&, const std::vector<Word>& a) {
    try {
        host::clock::setTime(host::clock::parseTime(a[0].text));
    } catch (const host::ConversionError& e) {
        error(e.what());
    }
}

void Driver::snapshot(host::Desktop& d, const std::vector<Word>& a) {
    host::Window* w = window(d, a[0], false);
    if (!w) return;
    if (!snapshot_) return error("snapshot: pictures are not available in this build");
    std::string why;
    if (!snapshot_(*w, a[1].text, why)) error("snapshot: " + why);
}

}  // namespace headless
