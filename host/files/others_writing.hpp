// Whether anyone but the user could change a file or a directory: the one rule formhost applies
// before it loads a module and before it follows a link to the exchange file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace host {

struct UserFacts {
    std::string name;
    gid_t group = 0;  // the primary group
};

struct GroupFacts {
    std::string name;
    bool hasMembers = false;  // lists any member by name
};

// Where the rule learns about the running user and a group: the system's user and group
// database, or a made-up one in tests. Asked only about something the group may write.
struct Accounts {
    std::function<std::optional<UserFacts>()> user;
    std::function<std::optional<GroupFacts>(gid_t)> group;
};
const Accounts& systemAccounts();

// Why someone other than the user or root could change what has this status ("is writable by
// others"), or empty when no one could. Others' write is always refused. The group's write is
// accepted only from the user's private group: their primary group, with their name and no
// members listed. Debian and Ubuntu give each user one, with a umask of 002, so a user's own
// build tree is group-writable. A sticky directory lets each user replace only their own
// entries, so it passes whoever may write it.
std::string othersWriting(const struct stat& st, const Accounts& accounts = systemAccounts());

}  // namespace host
