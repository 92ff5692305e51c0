// Writes formhost's bash completion from its table of options: formhost_completion TEMPLATE OUT
// fills the template's @OPTIONS@ with every option and @VALUES@ with what each option's value
// completes to.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/options.hpp"

namespace {

// A word in single quotes for bash.
std::string quoted(std::string_view word) {
    std::string q = "'";
    for (const char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string options() {
    std::string list;
    for (const app::OptionRow& r : app::optionRows())
        list.append(list.empty() ? "" : " ").append(r.name);
    return list;
}

// The options whose value completes as c, as one case pattern: "--priv | --windows-dir".
std::string pattern(app::Completion c) {
    std::string p;
    for (const app::OptionRow& r : app::optionRows())
        if (!r.value.empty() && !r.value.starts_with("[") && r.completes == c)
            p.append(p.empty() ? "" : " | ").append(r.name);
    return p;
}

void appendCase(std::string& out, const std::string& pattern, std::string_view body) {
    if (pattern.empty()) return;
    out.append("    ").append(pattern).append(")\n").append(body).append(
        "      return\n      ;;\n");
}

// The value completions: files, directories, the words an option offers (quoted as the shell
// reads them back), and nothing for a value no list can offer.
std::string values() {
    std::string out;
    appendCase(out, pattern(app::Completion::file),
               "      COMPREPLY=($(compgen -f -- \"$cur\"))\n");
    appendCase(out, pattern(app::Completion::directory),
               "      COMPREPLY=($(compgen -d -- \"$cur\"))\n");
    for (const app::OptionRow& r : app::optionRows()) {
        if (r.completes != app::Completion::words) continue;
        std::string words;
        for (std::string_view rest = r.words; !rest.empty();) {
            const std::size_t bar = rest.find('|');
            words.append(" ").append(quoted(rest.substr(0, bar)));
            rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        }
        appendCase(out, std::string(r.name),
                   "      local w\n      COMPREPLY=()\n      for w in" + words +
                       "; do\n        [[ $w == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' "
                       "\"$w\")\")\n      done\n");
    }
    appendCase(out, pattern(app::Completion::nothing), "");
    if (!out.empty()) out.pop_back();  // the template's own line ends it
    return out;
}

void fill(std::string& text, std::string_view mark, const std::string& with) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), with);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: formhost_completion TEMPLATE OUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "formhost_completion: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::string completion = text.str();
    fill(completion, "@OPTIONS@", options());
    fill(completion, "@VALUES@", values());
    std::ofstream out(argv[2]);
    out << completion;
    return out.flush() ? 0 : 1;
}
