/*
 * Opens a file by walking to its directory with openTrustedDirectory(), opening the name there,
 * and checking what was opened. openPath() and openIn() call each other for links: each target
 * gets a fresh walk from its own path, with the link count passed along. The file checks run on
 * the open descriptor, so a later change of the name cannot swap the file that was checked.
 */
#include "host/files/trusted_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "host/files/others_writing.hpp"
#include "host/files/profile_path.hpp"
#include "host/text/printable.hpp"

namespace host {
namespace {

constexpr int kMaxLinks = 40;

using files::baseOf;
using files::dirOf;
using files::filePathIn;

bool ownedByUserOrRoot(const struct stat& st) {
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

Result<void> checkFile(int fd, const std::string& shown) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return fail(quotedText(shown) + " is not a regular file");
    if (!ownedByUserOrRoot(st)) return fail(quotedText(shown) + " belongs to another user");
    if (const std::string why = othersWriting(st); !why.empty())
        return fail(quotedText(shown) + " " + why);
    return {};
}

Result<TrustedFile> openIn(const TrustedDirectory& dir, const std::string& name, int links);

Result<TrustedFile> openPath(const std::string& path, int links) {
    Result<TrustedDirectory> dir = openTrustedDirectory(dirOf(path));
    if (!dir) return fail(dir.reason());
    return openIn(*dir, baseOf(path), links);
}

Result<TrustedFile> openIn(const TrustedDirectory& dir, const std::string& name, int links) {
    const std::string shown = filePathIn(dir.real, name);
    const int at = dir.fd.get();
    // O_NOFOLLOW makes a link fail with ELOOP, which leads to the branch below. O_NONBLOCK keeps a
    // FIFO without a writer from blocking the open before checkFile() can refuse it.
    FileDescriptor fd(::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat link {};
    if (!fd && errno == ELOOP && ::fstatat(at, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!ownedByUserOrRoot(link))
            return fail("the link " + quotedText(shown) + " belongs to another user");
        char text[PATH_MAX];
        const ssize_t n = ::readlinkat(at, name.c_str(), text, sizeof text);
        // readlinkat() cuts long text silently and adds no end byte, so a full buffer counts as
        // failure. With links counted from 0, the 41st link is refused.
        if (links >= kMaxLinks || n <= 0 || static_cast<std::size_t>(n) >= sizeof text)
            return fail("the link " + quotedText(shown) + " cannot be followed");
        const std::string target(text, static_cast<std::size_t>(n));
        // A relative target starts at the link's own directory: "../c" in "/a/b/l" becomes
        // "/a/b/../c".
        return openPath(target[0] == '/' ? target : dirOf(shown) + "/" + target, links + 1);
    }
    if (!fd) return fail("no file " + quotedText(shown));
    if (Result<void> ok = checkFile(fd.get(), shown); !ok) return fail(ok.reason());
    return TrustedFile{std::move(fd), dir.real, name};
}

}  // namespace

Result<TrustedFile> openTrustedFile(const std::string& path) {
    return openPath(path, 0);
}

Result<TrustedFile> openTrustedFileIn(const TrustedDirectory& dir, const std::string& name) {
    return openIn(dir, name, 0);
}

}  // namespace host
