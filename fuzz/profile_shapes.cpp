#include "fuzz/profile_shapes.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "host/profile.hpp"
#include "tests/support/file_text.hpp"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

void require(bool ok) {
    if (!ok) std::abort();
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(out.good());
}

// Every entry under dir: its kind, mode and, for a file, its bytes; a link, where it leads.
std::map<std::string, std::string> tree(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        require(::lstat(e.path().c_str(), &st) == 0);
        std::string what = std::to_string(st.st_mode) + " ";
        if (S_ISREG(st.st_mode)) what += testing_support::fileText(e.path());
        if (S_ISLNK(st.st_mode)) what += fs::read_symlink(e.path()).string();
        out[fs::relative(e.path(), dir).string()] = what;
    }
    return out;
}

enum Shape : std::uint8_t {
    linkInOpenDir = 1,  // the user's link in a directory anyone may write: not followed
    ownLink,            // the user's link in a private directory: followed
    fifo,
    directory,
    readOnly,
    danglingLink,  // to a file whose directory is missing: no directory is made
    deviceLink,    // the user's own link to /dev/null: not a regular file
};

// cal.ini in win/ as the shape says; out/ holds the file a link may lead to.
void build(Shape shape, const std::string& dir, std::string_view before) {
    std::error_code ec;
    fs::remove_all(dir + "/win", ec);
    fs::remove_all(dir + "/out", ec);
    fs::create_directories(dir + "/win");
    fs::create_directories(dir + "/out");
    writeFile(dir + "/out/victim.ini", before);
    writeFile(dir + "/out/sentinel", "untouched\n");
    const std::string file = dir + "/win/cal.ini";
    switch (shape) {
        case linkInOpenDir:
        case ownLink:
            fs::create_symlink("../out/victim.ini", file);
            break;
        case fifo:
            require(::mkfifo(file.c_str(), 0600) == 0);
            break;
        case directory:
            fs::create_directory(file);
            break;
        case readOnly:
            writeFile(file, before);
            require(::chmod(file.c_str(), 0444) == 0);
            break;
        case danglingLink:
            fs::create_symlink("../out/missing/cal.ini", file);
            break;
        case deviceLink:
            fs::create_symlink("/dev/null", file);
            break;
    }
    require(::chmod((dir + "/win").c_str(), shape == linkInOpenDir ? 0777 : 0700) == 0);
}

}  // namespace

void writeThroughShape(std::uint8_t shapeByte, const std::string& dir, const std::string& section,
                       const std::string& key, const std::string& value, std::string_view before) {
    const auto shape = static_cast<Shape>(1 + (shapeByte - 1) % 7);
    build(shape, dir, before);
    const std::string file = dir + "/win/cal.ini";
    auto was = tree(dir);
    (void)host::readProfileString(file, section, key);  // never blocks, whatever file is
    const bool written = host::writeProfileString(file, section, key, value).ok();
    auto now = tree(dir);
    // The writers' lock stays where a write took it: beside the file written.
    now.erase("win/.cal.ini.lock");
    now.erase("out/.victim.ini.lock");
    if (shape == ownLink && written) {
        // Only the link's target changed, and it reads back what was written.
        require(host::readProfileString(dir + "/out/victim.ini", section, key) ==
                host::readProfileString(file, section, key));
        was.erase("out/victim.ini");
        now.erase("out/victim.ini");
    }
    if (shape != ownLink) require(!written);  // every other shape is refused
    require(was == now);
    ::chmod((dir + "/win").c_str(), 0700);
}

}  // namespace fuzz
