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

void TrustedDirectory::removeMade() {
    while (!made.empty()) {
        ::unlinkat(made.back().first.get(), made.back().second.c_str(), AT_REMOVEDIR);
        made.pop_back();
    }
}

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's limit: a loop of links fails
constexpr mode_t kNewDirectory = 0700;
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string errorText() {
    return std::strerror(errno);
}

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

// One name of a path, and whether a link's text gave it (no directory is made for those).
struct Part {
    std::string name;
    bool fromLink = false;
};

// The walk's state: the directories entered so far, root first, and the names still to go.
class Walk {
  public:
    explicit Walk(const WalkCreation& create) : create_(create) {}
    Result<TrustedDirectory> run(const std::string& path);

  private:
    Result<void> enter(const Part& part);
    Result<void> followLink(const std::string& name, const struct stat& st);
    Result<FileDescriptor> make(const std::string& name);
    Result<void> push(FileDescriptor fd, std::string shown);
    std::string shownChild(const std::string& name) const {
        const std::string& dir = entered_.back().second;
        return (dir == "/" ? "" : dir) + "/" + name;
    }
    void addParts(std::string_view path, bool fromLink);
    Result<void> startAtRoot();

    WalkCreation create_;
    std::vector<std::pair<FileDescriptor, std::string>> entered_;
    std::deque<Part> parts_;
    std::string ownPrefix_;  // the path as given, up to the name being entered
    int links_ = 0;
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
    entered_.clear();
    FileDescriptor root(::open("/", kDirectoryFlags));
    if (!root) return fail("cannot open the directory \"/\": " + errorText());
    return push(std::move(root), "/");
}

Result<void> Walk::push(FileDescriptor fd, std::string shown) {
    if (Result<void> ok = checkDirectory(fd.get(), shown); !ok) return ok;
    entered_.emplace_back(std::move(fd), std::move(shown));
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
    while (!parts_.empty()) {
        const Part part = std::move(parts_.front());
        parts_.pop_front();
        if (Result<void> ok = enter(part); !ok) {
            result_.removeMade();
            return fail(ok.reason());
        }
    }
    result_.fd = std::move(entered_.back().first);
    result_.path = path;
    return std::move(result_);
}

Result<void> Walk::enter(const Part& part) {
    if (!part.fromLink) ownPrefix_ += "/" + part.name;
    if (part.name == "..") {
        if (entered_.size() > 1) entered_.pop_back();
        return {};
    }
    const int at = entered_.back().first.get();
    FileDescriptor fd(::openat(at, part.name.c_str(), kDirectoryFlags));
    if (!fd && (errno == ELOOP || errno == ENOTDIR)) {
        struct stat st {};
        if (::fstatat(at, part.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            return followLink(part.name, st);
        return fail(quotedText(shownChild(part.name)) + " is not a directory");
    }
    if (!fd && errno == ENOENT && create_.allowed && !part.fromLink) {
        Result<FileDescriptor> made = make(part.name);
        if (!made) return fail(made.reason());
        fd = std::move(made).value();
    }
    if (!fd)
        return fail("cannot open the directory " + quotedText(shownChild(part.name)) + ": " +
                    errorText());
    return push(std::move(fd), shownChild(part.name));
}

Result<void> Walk::followLink(const std::string& name, const struct stat& st) {
    const std::string shown = shownChild(name);
    if (!ownedByUserOrRoot(st))
        return fail("the link " + quotedText(shown) + " belongs to another user");
    if (++links_ > kMaxLinks) return fail("too many links at " + quotedText(shown));
    char text[PATH_MAX];
    const ssize_t n = ::readlinkat(entered_.back().first.get(), name.c_str(), text, sizeof text);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof text)
        return fail("the link " + quotedText(shown) + " cannot be read");
    const std::string_view target(text, static_cast<std::size_t>(n));
    addParts(target, true);
    if (target.front() == '/') return startAtRoot();
    return {};
}

Result<FileDescriptor> Walk::make(const std::string& name) {
    const std::string shown = shownChild(name);
    if (!create_.never.empty() && ownPrefix_ == create_.never)
        return fail("the home directory " + shown + " does not exist");
    const int at = entered_.back().first.get();
    const bool made = ::mkdirat(at, name.c_str(), kNewDirectory) == 0;
    if (!made && errno != EEXIST)
        return fail("cannot make the directory " + quotedText(shown) + " (" + errorText() + ")");
    FileDescriptor fd(::openat(at, name.c_str(), kDirectoryFlags));
    if (!fd) return fail("cannot open the directory " + quotedText(shown) + ": " + errorText());
    if (made) {
        ::fchmod(fd.get(), kNewDirectory);  // the umask may have taken bits away
        result_.made.emplace_back(FileDescriptor(::fcntl(at, F_DUPFD_CLOEXEC, 0)), name);
    }
    return fd;
}

}  // namespace

Result<TrustedDirectory> openTrustedDirectory(const std::string& path, const WalkCreation& create) {
    return Walk(create).run(path);
}

}  // namespace host
