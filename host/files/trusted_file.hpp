// A file that only the user and root could have put where it is: the rule for every library
// and module formhost loads.
#pragma once

#include <string>

#include "host/files/trusted_path.hpp"
#include "host/result.hpp"

namespace host {

struct TrustedFile {
    FileDescriptor fd;
    std::string dir;   // the path of its directory from "/", links followed
    std::string name;  // its own name there
};

// The file at path, opened for reading, when it and every directory above it could be changed
// by no one but the user and root: the directories by openTrustedDirectory(), the file a
// regular one of the user's or root's that no one else may write (othersWriting()). A link to
// it is followed where the link is the user's or root's, into a directory walked the same way;
// a chain of more than 40 fails. Otherwise anyone who can change the file or swap it in a
// directory would run code as the user. The reason names the file or directory at fault.
Result<TrustedFile> openTrustedFile(const std::string& path);
// The same for the file name in dir, a directory already walked.
Result<TrustedFile> openTrustedFileIn(const TrustedDirectory& dir, const std::string& name);

}  // namespace host
