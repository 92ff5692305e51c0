#include "host/files/trusted_path.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>

#include "host/files/others_writing.hpp"
#include "host/text/printable.hpp"

namespace host {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's limit: a loop of links fails
constexpr mode_t kNewDirectory = 0700;
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string errorText() {
    return std::strerror(errno);
}

FileDescriptor duplicate(int fd) {
    return FileDescriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

// Innermost first, with one directory open at a time: down the row once, then up by "..",
// which in the user's own new 0700 directories no one else can have moved.
void removeRow(const MadeDirectories& row) {
    const std::vector<std::string>& names = row.names;
    if (!row.base || names.empty()) return;
    FileDescriptor at = duplicate(row.base.get());
    for (std::size_t i = 0; i + 1 < names.size() && at; ++i)
        at = FileDescriptor(::openat(at.get(), names[i].c_str(), kDirectoryFlags));
    for (std::size_t i = names.size(); i-- > 0 && at;) {
        if (::unlinkat(at.get(), names[i].c_str(), AT_REMOVEDIR) != 0) return;
        if (i > 0)
            at = i == 1 ? duplicate(row.base.get())
                        : FileDescriptor(::openat(at.get(), "..", kDirectoryFlags));
    }
}

}  // namespace

void TrustedDirectory::removeMade() {
    while (!made.empty()) {
        removeRow(made.back());
        made.pop_back();
    }
}

namespace {

bool ownedByUserOrRoot(const struct stat& st) {
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

Result<void> checkDirectory(int fd, const std::string& shown) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail("cannot examine the directory " + quotedText(shown) + ": " + errorText());
    if (!ownedByUserOrRoot(st))
        return fail("the directory " + quotedText(shown) + " belongs to another user");
    if (const std::string why = othersWriting(st); !why.empty())
        return fail("the directory " + quotedText(shown) + " " + why);
    return {};
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// One name of a path, and whether a link's text gave it (no directory is made for those).
struct Part {
    std::string name;
    bool fromLink = false;
};

// The walk's state: the directory entered last, its path from "/", and the names still to go.
class Walk {
  public:
    explicit Walk(const WalkCreation& create) : create_(create) {}
    Result<TrustedDirectory> run(const std::string& path);
    Result<TrustedDirectory> runFrom(const TrustedDirectory& from, const std::string& relative);

  private:
    Result<void> enter(const Part& part);
    Result<void> enterParent();
    Result<void> followLink(const std::string& name, const struct stat& st);
    Result<FileDescriptor> make(const std::string& name, bool& made);
    bool isTheHome(int fd) const;
    Result<void> push(FileDescriptor fd, const std::string& name);
    void noteMade(const std::string& name);
    std::string shownChild(const std::string& name) const {
        return (real_ == "/" ? "" : real_) + "/" + name;
    }
    void addParts(std::string_view path, bool fromLink);
    Result<void> startAtRoot();
    Result<TrustedDirectory> walkParts(const std::string& path);

    WalkCreation create_;
    FileDescriptor current_;
    std::string real_;  // current_'s path from "/"
    std::deque<Part> parts_;
    int links_ = 0;
    bool inMade_ = false;  // current_ is the directory made last
    TrustedDirectory result_;
};

// Link text is put in front of the names still to go, so it is walked in order.
void Walk::addParts(std::string_view path, bool fromLink) {
    std::deque<Part> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!name.empty() && name != ".") parts.push_back({std::string(name), fromLink});
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    parts_.insert(parts_.begin(), parts.begin(), parts.end());
}

Result<void> Walk::startAtRoot() {
    FileDescriptor root(::open("/", kDirectoryFlags));
    if (!root) return fail("cannot open the directory \"/\": " + errorText());
    if (Result<void> ok = checkDirectory(root.get(), "/"); !ok) return ok;
    current_ = std::move(root);
    real_ = "/";
    inMade_ = false;
    return {};
}

Result<void> Walk::push(FileDescriptor fd, const std::string& name) {
    std::string shown = shownChild(name);
    if (Result<void> ok = checkDirectory(fd.get(), shown); !ok) return ok;
    current_ = std::move(fd);
    real_ = std::move(shown);
    inMade_ = false;
    return {};
}

Result<TrustedDirectory> Walk::run(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos)
        return fail("not a usable directory name");
    std::string absolute = path;
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd))
            return fail("cannot tell the current directory: " + errorText());
        absolute = std::string(cwd) + "/" + path;
    }
    addParts(absolute, false);
    if (Result<void> ok = startAtRoot(); !ok) return fail(ok.reason());
    return walkParts(path);
}

Result<TrustedDirectory> Walk::runFrom(const TrustedDirectory& from, const std::string& relative) {
    if (relative.find('\0') != std::string::npos) return fail("not a usable directory name");
    current_ = FileDescriptor(::fcntl(from.fd.get(), F_DUPFD_CLOEXEC, 0));
    if (!current_)
        return fail("cannot open the directory " + quotedText(from.real) + ": " + errorText());
    real_ = from.real;
    addParts(relative, false);
    return walkParts(shownChild(relative));
}

// The names still to go, from the directory entered last.
Result<TrustedDirectory> Walk::walkParts(const std::string& path) {
    while (!parts_.empty()) {
        const Part part = std::move(parts_.front());
        parts_.pop_front();
        if (Result<void> ok = enter(part); !ok) {
            result_.removeMade();
            return fail(ok.reason());
        }
    }
    result_.fd = std::move(current_);
    result_.path = path;
    result_.real = std::move(real_);
    return std::move(result_);
}

Result<void> Walk::enter(const Part& part) {
    if (part.name == "..") return enterParent();
    const int at = current_.get();
    FileDescriptor fd(::openat(at, part.name.c_str(), kDirectoryFlags));
    if (!fd && (errno == ELOOP || errno == ENOTDIR)) {
        struct stat st {};
        if (::fstatat(at, part.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            return followLink(part.name, st);
        return fail(quotedText(shownChild(part.name)) + " is not a directory");
    }
    bool made = false;
    if (!fd && errno == ENOENT && create_.allowed && !part.fromLink) {
        Result<FileDescriptor> fresh = make(part.name, made);
        if (!fresh) return fail(fresh.reason());
        fd = std::move(fresh).value();
    }
    if (!fd)
        return fail("cannot open the directory " + quotedText(shownChild(part.name)) + ": " +
                    errorText());
    if (made) noteMade(part.name);
    const bool inMade = made;
    if (Result<void> ok = push(std::move(fd), part.name); !ok) return ok;
    inMade_ = inMade;
    return {};
}

// ".." is the directory above in the path walked so far, not whatever ".." now leads to: the
// way down to it is walked again, so no descriptor is kept for each level.
Result<void> Walk::enterParent() {
    if (real_ == "/") return {};
    const std::string parent = real_.substr(0, real_.rfind('/'));
    if (Result<void> ok = startAtRoot(); !ok) return ok;
    for (std::string_view rest = parent; !rest.empty();) {
        rest.remove_prefix(1);  // the "/" before each name
        const std::string name(rest.substr(0, rest.find('/')));
        rest.remove_prefix(name.size());
        FileDescriptor fd(::openat(current_.get(), name.c_str(), kDirectoryFlags));
        if (!fd)
            return fail("cannot open the directory " + quotedText(shownChild(name)) + ": " +
                        errorText());
        if (Result<void> ok = push(std::move(fd), name); !ok) return ok;
    }
    return {};
}

Result<void> Walk::followLink(const std::string& name, const struct stat& st) {
    const std::string shown = shownChild(name);
    if (!ownedByUserOrRoot(st))
        return fail("the link " + quotedText(shown) + " belongs to another user");
    if (++links_ > kMaxLinks) return fail("too many links at " + quotedText(shown));
    char text[PATH_MAX];
    const ssize_t n = ::readlinkat(current_.get(), name.c_str(), text, sizeof text);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof text)
        return fail("the link " + quotedText(shown) + " cannot be read");
    const std::string_view target(text, static_cast<std::size_t>(n));
    addParts(target, true);
    if (target.front() == '/') return startAtRoot();
    return {};
}

// The home directory, however it is spelled, is the directory fd. Asked only of a directory
// the walk has just made, so a home that is there is never in question.
bool Walk::isTheHome(int fd) const {
    if (create_.never.empty()) return false;
    struct stat home {
    }, made{};
    const std::string never(create_.never);
    return ::stat(never.c_str(), &home) == 0 && ::fstat(fd, &made) == 0 && sameFile(home, made);
}

Result<FileDescriptor> Walk::make(const std::string& name, bool& made) {
    const std::string shown = shownChild(name);
    const int at = current_.get();
    made = ::mkdirat(at, name.c_str(), kNewDirectory) == 0;
    if (!made && errno != EEXIST)
        return fail("cannot make the directory " + quotedText(shown) + " (" + errorText() + ")");
    FileDescriptor fd(::openat(at, name.c_str(), kDirectoryFlags));
    if (!fd) return fail("cannot open the directory " + quotedText(shown) + ": " + errorText());
    if (made && isTheHome(fd.get())) {
        ::unlinkat(at, name.c_str(), AT_REMOVEDIR);
        return fail("the home directory " + shown + " does not exist");
    }
    if (made) ::fchmod(fd.get(), kNewDirectory);  // the umask may have taken bits away
    return fd;
}

// A directory made in the one made last continues its row; any other starts a row.
void Walk::noteMade(const std::string& name) {
    if (inMade_ && !result_.made.empty()) {
        result_.made.back().names.push_back(name);
        return;
    }
    result_.made.push_back({duplicate(current_.get()), {name}});
}

}  // namespace

Result<TrustedDirectory> openTrustedDirectory(const std::string& path, const WalkCreation& create) {
    return Walk(create).run(path);
}

Result<TrustedDirectory> openTrustedDirectory(const TrustedDirectory& from,
                                              const std::string& relative,
                                              const WalkCreation& create) {
    return Walk(create).runFrom(from, relative);
}

}  // namespace host
