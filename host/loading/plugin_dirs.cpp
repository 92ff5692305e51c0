/*
 * Checks a plugin directory and, one level down, the directories in it, and returns the first
 * fault found as text. searchedDirectoryFault() walks the path, then reads its entries and hands
 * them to innerFault(), which looks at them through the walked directory's descriptor; a link to a
 * directory goes back through walkedFault(). An empty string means no fault throughout.
 */
#include "host/loading/plugin_dirs.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/files/others_writing.hpp"
#include "host/files/profile_path.hpp"
#include "host/files/trusted_path.hpp"
#include "host/text/printable.hpp"

namespace host {
namespace {

// Sticky or not: others may add names.
std::string othersMayAdd(const struct stat& st) {
    // The sticky bit is cleared in a copy, so that othersWriting() judges mode 1777 as it would
    // 0777.
    struct stat strict = st;
    strict.st_mode &= ~S_ISVTX;
    if (st.st_uid != ::geteuid() && st.st_uid != 0) return "belongs to another user";
    return othersWriting(strict);
}

std::string dirFault(const std::string& shown, const struct stat& st) {
    const std::string why = othersMayAdd(st);
    return why.empty() ? "" : "the directory " + quotedText(shown) + " " + why;
}

// The directory at path walked from "/" into dir, and checked: its fault, or empty.
std::string walkedFault(const std::string& path, TrustedDirectory& dir) {
    Result<TrustedDirectory> walked = openTrustedDirectory(path);
    if (!walked) return walked.reason();
    dir = std::move(walked).value();
    struct stat st {};
    if (::fstat(dir.fd.get(), &st) != 0) return "cannot examine " + quotedText(dir.real);
    return dirFault(dir.real, st);
}

// A directory in dir (a plugin kind's), reached through a link or not.
std::string innerFault(const TrustedDirectory& dir, const dirent& e) {
    const std::string shown = files::filePathIn(dir.real, e.d_name);
    // Some file systems report DT_UNKNOWN, so such an entry goes on to fstatat() for its real
    // type.
    if (e.d_type != DT_DIR && e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return {};
    struct stat st {};
    if (::fstatat(dir.fd.get(), e.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    if (S_ISDIR(st.st_mode)) return dirFault(shown, st);
    struct stat to {};
    if (!S_ISLNK(st.st_mode) || ::fstatat(dir.fd.get(), e.d_name, &to, 0) != 0 ||
        !S_ISDIR(to.st_mode))
        return {};
    // A link may lead to another tree, so its target gets the whole walk from "/", not just a look
    // at its own mode.
    TrustedDirectory target;
    return walkedFault(shown, target);
}

}  // namespace

std::string searchedDirectoryFault(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
    TrustedDirectory dir;
    if (std::string fault = walkedFault(path, dir); !fault.empty()) return fault;
    // fdopendir() takes over the descriptor it is given and closedir() closes it, so it gets a
    // duplicate and dir.fd stays open for innerFault().
    const int fd = ::fcntl(dir.fd.get(), F_DUPFD_CLOEXEC, 0);
    DIR* entries = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!entries) {
        if (fd >= 0) ::close(fd);
        return "cannot read the directory " + quotedText(dir.real);
    }
    std::string fault;
    while (const dirent* e = ::readdir(entries)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        fault = innerFault(dir, *e);
        if (!fault.empty()) break;
    }
    ::closedir(entries);
    return fault;
}

}  // namespace host
