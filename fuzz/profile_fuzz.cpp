// Any profile file, any section, key and value: a read never fails, and a write that reports
// success reads back as the reader gives values (trimmed, one pair of matching quotes off)
// while every line of the old file but the replaced key line stays as it was, in order.
// In its other mode (a first byte of 0xA0 or more) cal.ini is a link, a FIFO, a directory
// or a read-only file, and nothing in the scratch directory changes but what may. In a third
// (a first byte from 0x90 to 0x9F) a line or a run of NUL bytes grows the file far past the
// input's size, so a reading or writing that is not linear in the file shows as a slow unit.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/profile_shapes.hpp"
#include "host/profile.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

// tmpfs where there is one: every write syncs its file. The directory goes at exit.
const std::string& scratchDir() {
    static const testing_support::TempDir dir("formhost-profile-fuzz",
                                              access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
    require(!dir.path().empty());
    return dir.path();
}

const std::string& scratchFile() {
    static const std::string path = scratchDir() + "/cal.ini";
    return path;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(out.good());
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// What the reader gives for a written value.
std::string_view asRead(std::string_view value) {
    std::string_view v = trimmed(value);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// The file's lines, each with its own line end (CR LF, LF or a lone CR).
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            end = text.size();
        } else {
            end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        }
        out.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return out;
}

bool isLineEnd(std::string_view s) {
    return s == "\n" || s == "\r" || s == "\r\n";
}

// An old line is kept when it stands unchanged; a last line without a line end may have got one.
bool kept(std::string_view before, std::string_view after, bool lastBefore) {
    if (before == after) return true;
    return lastBefore && after.starts_with(before) && isLineEnd(after.substr(before.size())) &&
           (before.empty() || (before.back() != '\r' && before.back() != '\n'));
}

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool isKeyLine(std::string_view line, std::string_view key) {
    const std::size_t eq = line.find('=');
    return eq != std::string_view::npos && sameNoCase(trimmed(line.substr(0, eq)), trimmed(key));
}

// One change in one place: the old file is P + M + S and the new one P + N + S, where M is
// nothing or the one replaced key line. A byte-order mark is no line: it stays in front.
void checkOtherLinesKept(std::string_view before, std::string_view after, std::string_view key) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (before.starts_with(kBom)) {
        require(after.starts_with(kBom));
        before.remove_prefix(kBom.size());
        after.remove_prefix(kBom.size());
    }
    const auto b = lines(before);
    const auto a = lines(after);
    std::size_t p = 0;
    while (p < b.size() && p < a.size() && kept(b[p], a[p], p + 1 == b.size())) ++p;
    std::size_t s = 0;
    while (s < b.size() - p && s < a.size() - p && b[b.size() - 1 - s] == a[a.size() - 1 - s]) ++s;
    const std::size_t changed = b.size() - p - s;
    require(changed == 0 || (changed == 1 && isKeyLine(b[p], key)));
}

// Names taken from the file's own lines, so that writes replace keys as often as they add them.
std::string nameFromFile(std::string_view text, std::size_t pick, bool section) {
    std::vector<std::string_view> names;
    for (std::string_view line : lines(text)) {
        const std::string_view t = trimmed(line.substr(0, line.find_first_of("\r\n")));
        if (section && t.starts_with('[') && t.find(']') != std::string_view::npos)
            names.push_back(t.substr(1, t.find(']') - 1));
        if (!section && t.find('=') != std::string_view::npos)
            names.push_back(t.substr(0, t.find('=')));
    }
    return names.empty() ? std::string("Cal1") : std::string(names[pick % names.size()]);
}

// The input with a line of up to 8 MiB (of NUL bytes for an odd pick) in its middle.
std::string grown(std::string_view before, std::uint8_t pick) {
    const std::size_t length = (std::size_t{pick % 32u} + 1) * 256 * 1024;
    std::string text(before.substr(0, before.size() / 2));
    text.append(length, (pick & 1) != 0 ? '\0' : 'x');
    text.append(before.substr(before.size() / 2));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::uint8_t how = in.ConsumeIntegral<std::uint8_t>();
    const std::uint8_t pick = in.ConsumeIntegral<std::uint8_t>();
    std::string section = in.ConsumeRandomLengthString(64);
    std::string key = in.ConsumeRandomLengthString(64);
    const std::string value = in.ConsumeRandomLengthString(128);
    std::string before = in.ConsumeRemainingBytesAsString();
    if (how >= 0x90 && how < 0xA0) before = grown(before, pick);
    if (how & 1) section = nameFromFile(before, pick, true);
    if (how & 2) key = nameFromFile(before, pick / 16, false);

    const std::string& file = scratchFile();
    if (how >= 0xA0) {  // the other mode, in three runs of eight; pick says which shape
        fuzz::writeThroughShape(static_cast<std::uint8_t>(1 + pick % 7), scratchDir() + "/shapes",
                                section, key, value, before);
        return 0;
    }
    writeFile(file, before);
    (void)host::readProfileString(file, section, key);
    if (!host::writeProfileString(file, section, key, value)) {
        require(testing_support::fileText(file) ==
                before);  // a refused write leaves the file as it was
        return 0;
    }
    require(host::readProfileString(file, section, key) == asRead(value));
    checkOtherLinesKept(before, testing_support::fileText(file), key);
    return 0;
}
