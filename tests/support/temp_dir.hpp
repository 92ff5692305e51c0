// A fresh directory for a test's or a benchmark's files, removed with everything in it
// afterwards. path() is empty when the directory could not be made, and error() then says why
// in one line (a TMPDIR that does not exist, say).
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
  public:
    // base "" is the system's scratch directory: TMPDIR, else /tmp.
    explicit TempDir(const std::string& prefix = "formhost",
                     const std::filesystem::path& base = {}) {
        const std::filesystem::path where = base.empty() ? systemBase() : base;
        std::string pattern = (where / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
        else
            error_ = "cannot make a scratch directory in " + where.string() + ": " +
                     std::strerror(errno);
    }
    // A test may have taken the write permission from a directory inside; it is given back
    // first, so that everything goes.
    ~TempDir() {
        if (path_.empty()) return;
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    static std::filesystem::path systemBase() {
        const char* tmp = std::getenv("TMPDIR");
        return tmp && *tmp ? tmp : "/tmp";
    }

    std::string path_;
    std::string error_;
};

}  // namespace testing_support
