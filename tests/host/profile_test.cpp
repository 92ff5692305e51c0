// Profile files: reading, writing that keeps every other byte, and the file system's ways
// of failing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/files/notice.hpp"
#include "host/profile.hpp"
#include "host/runtime/services.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/shared_group.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using host::readProfileString;
using host::writeProfileString;

// Used as a group number as well as a user number.
constexpr uid_t kNobody = 65534;

// Binary mode keeps CR and LF as given. The temporary stream is destroyed at the end of the
// statement, so the bytes are in the file before the next line of a test runs.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs fn in a child process and gives its exit code. A root caller is made "nobody" there,
// so that permission bits bind as they do for a user.
int inChild(const std::function<int()>& fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first, since a process that has given up root may no longer change it.
        // The code 99 keeps a failed switch apart from the 0, 1 and 2 the tests return.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) _exit(99);
        // _exit skips the exit handlers and the buffered output copied from the parent, which
        // would otherwise run or be written twice.
        _exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 98 stands for a child that did not exit by itself, such as one killed by a signal, so a
    // crash never passes for a result of 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// googletest builds a new fixture for each test, so each has a scratch directory of its own. SetUp
// only names file_ and does not make it: a test writes it with spit, or relies on its absence.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running with an empty path, where file_
        // would be "/cal.ini".
        ASSERT_FALSE(scratch_.path().empty()) << scratch_.error();
        dir_ = scratch_.path();
        file_ = dir_ + "/cal.ini";
    }
    // The names in a directory, to show that no temporary file is left behind.
    // A file and the writers' lock file beside it, which stays: it is the lock.
    static std::set<std::string> withLock(const std::string& name) {
        // For "cal.ini" this is {"cal.ini", ".cal.ini.lock"}. Tests compare it with the whole
        // directory, so one leftover temporary file fails them.
        return {name, "." + name + ".lock"};
    }
    // A set makes the comparison independent of the order in which the directory lists its
    // entries; names that begin with a dot are included.
    std::set<std::string> names(const std::string& dir) const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename());
        return out;
    }
    // Hands the fixture to "nobody" when running as root, so a child can be limited by modes.
    void giveAway() const {
        // Without root the files already belong to the user that the child runs as.
        if (::geteuid() != 0) return;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) {
            // lchown changes a link itself and not the file it points to.
            ASSERT_EQ(::lchown(e.path().c_str(), kNobody, kNobody), 0);
        }
        // The recursive walk yields only what is inside the directory, so the directory itself is
        // handed over separately.
        ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
    }
    testing_support::TempDir scratch_{"formhost-profile"};
    std::string dir_;
    std::string file_;
};

// Nearly every line stands for one reading rule. "[broken" has no closing bracket and is no
// header, so "after" still belongs to "Spaced Section"; the second "[cal1]" is the same section
// again in another case. ReplacingAValueKeepsEveryOtherByte searches this text for its old values,
// so a new line must not put the same text earlier.
const char kSample[] =
    "orphan=before any section\r\n"
    "[Cal1]\r\n"
    "date = 10/08/1994 \r\n"
    "Signature=12:00:00.000\r\n"
    "; comment=not a key\r\n"
    "  ;indented=comment\r\n"
    "quoted=\"  spaced  \"\r\n"
    "single='x'\r\n"
    "mismatched=\"x'\r\n"
    "lonequote=\"\r\n"
    "twice=\"\"a\"\"\r\n"
    "inline=v ;x\r\n"
    "noequals line\r\n"
    "=no key\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "empty=\r\n"
    "blanks=  \t \r\n"
    "eq=a=b\r\n"
    "  [ Spaced Section ] trailing words\r\n"
    "\tk\t=\tv\t\r\n"
    "[broken\r\n"
    "after=broken header\r\n"
    "[cal1]\r\n"
    "date=duplicate section\r\n"
    "extra=only in the duplicate\r\n";

TEST_F(ProfileTest, ReadsByTheFileRules) {
    spit(file_, kSample);
    // One matching pair of quotes is taken off and no more: \"\"a\"\" reads as \"a\", while a lone
    // or mismatched quote stays. Only the first of two equal sections counts, so "extra" reads
    // empty although the second one holds it. A key before any section cannot be reached, not even
    // with an empty section name.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Cal1", "date", "10/08/1994"},
        {"CAL1", "DATE", "10/08/1994"},
        {" Cal1 ", "\tdate ", "10/08/1994"},
        {"cal1", "signature", "12:00:00.000"},
        {"Cal1", "; comment", ""},
        {"Cal1", ";indented", ""},
        {"Cal1", "quoted", "  spaced  "},
        {"Cal1", "single", "x"},
        {"Cal1", "mismatched", "\"x'"},
        {"Cal1", "lonequote", "\""},
        {"Cal1", "twice", "\"a\""},
        {"Cal1", "inline", "v ;x"},
        {"Cal1", "noequals line", ""},
        {"Cal1", "dup", "first"},
        {"Cal1", "empty", ""},
        {"Cal1", "blanks", ""},
        {"Cal1", "eq", "a=b"},
        {"Spaced Section", "k", "v"},
        {"spaced section", "after", "broken header"},
        {"Cal1", "extra", ""},
        {"Cal1", "orphan", ""},
        {"", "orphan", ""},
        {"Cal1", "", ""},
        {"Nope", "date", ""},
        {"Cal1", "missing", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readProfileString(file_, c.section, c.key), c.value)
            << "[" << c.section << "] " << c.key;
    }
}

TEST_F(ProfileTest, MissingOrUnreadableFilesReadEmpty) {
    EXPECT_EQ(readProfileString(file_, "Cal1", "date"), "");
    EXPECT_EQ(readProfileString(dir_ + "/no/such/dir/cal.ini", "Cal1", "date"), "");
    EXPECT_EQ(readProfileString("", "Cal1", "date"), "");
    // The length is given because the text holds a NUL: 3 + 1 + 4 = 8 bytes. Without it the string
    // would end at "cal" and name another file.
    EXPECT_EQ(readProfileString(std::string("cal\0.ini", 8), "Cal1", "date"), "");
    EXPECT_EQ(readProfileString(dir_, "Cal1", "date"), "");  // a directory

    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);  // would block a plain open
    EXPECT_EQ(readProfileString(file_, "Cal1", "date"), "");
    EXPECT_FALSE(writeProfileString(file_, "Cal1", "date", "x"));
    ASSERT_EQ(::unlink(file_.c_str()), 0);

    // The user's own link to a device: refused, and nothing is made beside the device.
    fs::create_symlink("/dev/null", file_);
    EXPECT_FALSE(writeProfileString(file_, "Cal1", "date", "x"));
    // By the naming rule of withLock this is where the lock would land if the link were followed
    // to the device.
    EXPECT_FALSE(fs::exists("/dev/.null.lock"));
    ASSERT_EQ(::unlink(file_.c_str()), 0);

    spit(file_, "[Cal1]\ndate=x\n");
    ::chmod(file_.c_str(), 0);
    // As owner of the file the child is still bound by mode 0, which root would pass over.
    giveAway();
    const std::string file = file_;
    // A failed expectation inside the child would be lost with it, so both results are folded into
    // the exit code: 0 only when the read was empty and the write refused.
    EXPECT_EQ(inChild([&] {
                  const bool empty = readProfileString(file, "Cal1", "date").empty();
                  const bool refused = !writeProfileString(file, "Cal1", "date", "y");
                  return empty && refused ? 0 : 1;
              }),
              0);
    ::chmod(file_.c_str(), 0600);
    EXPECT_EQ(testing_support::fileText(file_), "[Cal1]\ndate=x\n");
}

TEST_F(ProfileTest, WritingANewFileMakesItsDirectoriesAndUsesCrLf) {
    const std::string file = dir_ + "/a/b/cal.ini";
    ASSERT_TRUE(writeProfileString(file, "Cal1", "date", " "));
    ASSERT_TRUE(writeProfileString(file, "Cal1", "Signature", "12:00:00.000"));
    // The space is stored as it was given, with no quotes, and the second key lands behind the
    // first in the section made by the first write.
    EXPECT_EQ(testing_support::fileText(file), "[Cal1]\r\ndate= \r\nSignature=12:00:00.000\r\n");
    EXPECT_EQ(readProfileString(file, "Cal1", "date"), "");  // the single space reads empty
    EXPECT_EQ(readProfileString(file, "cal1", "signature"), "12:00:00.000");
    EXPECT_EQ(names(dir_ + "/a/b"), withLock("cal.ini"));
}

// Replacing only the trimmed old value would leave the space standing before the new date, and one
// more would gather in each round. The blank value has to go as a whole.
TEST_F(ProfileTest, AlternatingTheSingleSpaceAndADateNeverGrowsTheLine) {
    const std::string file = dir_ + "/cal.ini";
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(writeProfileString(file, "Cal1", "date", " "));
        ASSERT_TRUE(writeProfileString(file, "Cal1", "date", "10/21/1994"));
    }
    EXPECT_EQ(testing_support::fileText(file), "[Cal1]\r\ndate=10/21/1994\r\n");
    ASSERT_TRUE(writeProfileString(file, "Cal1", "date", " "));
    EXPECT_EQ(testing_support::fileText(file), "[Cal1]\r\ndate= \r\n");
}

TEST_F(ProfileTest, ReplacingAValueKeepsEveryOtherByte) {
    spit(file_, kSample);
    // Section and key are matched without regard to case, but the file's own spelling stays: the
    // line still begins "date = ", with its blank after the equals sign.
    ASSERT_TRUE(writeProfileString(file_, "CAL1", "Date", "03/15/1997"));
    ASSERT_TRUE(writeProfileString(file_, "cal1", "dup", "new"));
    ASSERT_TRUE(writeProfileString(file_, "Cal1", "blanks", "b"));
    std::string expected = kSample;
    // The 11 characters are the ten of the date and the blank behind it, which the write drops.
    expected.replace(expected.find("10/08/1994 "), 11, "03/15/1997");
    // Only the first of the duplicate keys changes; "DUP=second" stays as it was.
    expected.replace(expected.find("dup=first"), 9, "dup=new");
    expected.replace(expected.find("blanks=  \t "), 11, "blanks=b");  // a blank old value goes
    EXPECT_EQ(testing_support::fileText(file_), expected);
    EXPECT_EQ(readProfileString(file_, "Cal1", "date"), "03/15/1997");
    EXPECT_EQ(names(dir_), withLock("cal.ini"));
}

// The before and after texts are whole files, byte for byte; the value written is "v" in each
// case.
struct PlacementCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* after;
};

// A new key goes behind the last key of its section, or right behind the header when there is
// none, and takes the file's first line end, or CR LF when the file has none. The lone CR case is
// the exception: "y=v" ended by CR alone before the blank line's LF would fuse into one CR LF and
// swallow the blank line, so the new line gets CR LF and the LF stays behind it.
const PlacementCase kPlacements[] = {
    {"after the last key, before blanks and comments",
     "[A]\r\nx=1\r\ny=2\r\n\r\n; about B\r\n[B]\r\nz=3\r\n", "A", "new",
     "[A]\r\nx=1\r\ny=2\r\nnew=v\r\n\r\n; about B\r\n[B]\r\nz=3\r\n"},
    {"right after a header without keys", "[A]\n; nothing yet\n\n[B]\nz=3\n", "a", "new",
     "[A]\nnew=v\n; nothing yet\n\n[B]\nz=3\n"},
    {"last section without a final line end", "[A]\nx=1\n[B]\nz=3", "B", "new",
     "[A]\nx=1\n[B]\nz=3\nnew=v\n"},
    {"header alone at the end", "[A]\rx=1\r[B]", "B", "new", "[A]\rx=1\r[B]\rnew=v\r"},
    {"a lone CR style before a blank LF line keeps the blank line", "[A]\rk=1\n\n;c\r", "A", "y",
     "[A]\rk=1\ny=v\r\n\n;c\r"},
    {"new section after a final line end", "[A]\nx=1\n", "B", "k", "[A]\nx=1\n[B]\nk=v\n"},
    {"new section, line end added first", "[A]\rx=1", "B", "k", "[A]\rx=1\r[B]\rk=v\r"},
    {"new section after trailing comments", "[A]\r\nx=1\r\n; end\r\n\r\n", "B", "k",
     "[A]\r\nx=1\r\n; end\r\n\r\n[B]\r\nk=v\r\n"},
    {"keys before any section do not count", "k=old\n[A]\nx=1\n", "A", "k",
     "k=old\n[A]\nx=1\nk=v\n"},
    {"the first of duplicate sections", "[A]\nx=1\n[B]\n[a]\nk=2\n", "A", "k",
     "[A]\nx=1\nk=v\n[B]\n[a]\nk=2\n"},
    {"the first of duplicate keys", "[A]\nk=1\nk=2\n", "A", "K", "[A]\nk=v\nk=2\n"},
    {"blanks round the old value", "[A]\r\n  k  =  old  \r\n", "A", "k", "[A]\r\n  k  =  v\r\n"},
    {"a comment is not a key", "[A]\n;k=1\n", "A", "k", "[A]\nk=v\n;k=1\n"},
    {"file style from its first line end", "[A]\r\nx=1\ny=2", "A", "k",
     "[A]\r\nx=1\ny=2\r\nk=v\r\n"},
    {"empty file", "", "A", "k", "[A]\r\nk=v\r\n"},
    {"byte-order mark kept", "\xEF\xBB\xBF[A]\nx=1\n", "A", "k", "\xEF\xBB\xBF[A]\nx=1\nk=v\n"},
    {"byte-order mark alone", "\xEF\xBB\xBF", "A", "k", "\xEF\xBB\xBF[A]\r\nk=v\r\n"},
};

TEST_F(ProfileTest, NewLinesGoWhereTheyBelong) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        spit(file_, c.before);
        ASSERT_TRUE(writeProfileString(file_, c.section, c.key, "v"));
        EXPECT_EQ(testing_support::fileText(file_), c.after);
        // Reading back shows that reader and writer agree on which of several equal sections or
        // keys counts.
        EXPECT_EQ(readProfileString(file_, c.section, c.key), "v");
    }
}

TEST_F(ProfileTest, EveryLineEndStyleReadsAlike) {
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(eol));
        const std::string e = eol;
        // The byte-order mark stands right before the first header and must not hide it. The last
        // value has no line end, so it is closed by the end of the file.
        spit(file_,
             "\xEF\xBB\xBF[Cal1]" + e + "date=1/5/1994" + e + e + "[Cal2]" + e + "date=2/3/1995");
        EXPECT_EQ(readProfileString(file_, "Cal1", "date"), "1/5/1994");
        EXPECT_EQ(readProfileString(file_, "Cal2", "date"), "2/3/1995");
    }
}

TEST_F(ProfileTest, ArgumentsThatWouldCorruptTheFileAreRefused) {
    spit(file_, kSample);
    const std::string nul("a\0b", 3);
    // Written as given, these would read back as something else: the key "a=b" as the key "a",
    // ";k" as a comment, "[k]" as a header, and a CR or LF would start a new line. A section or
    // key that is blank could not be looked up again.
    const struct {
        std::string section, key, value;
    } cases[] = {
        {"", "k", "v"},    {"  ", "k", "v"},  {"S", "", "v"},       {"S", " ", "v"},
        {"S\r", "k", "v"}, {"S", "k\n", "v"}, {"S", "k", "v\r\nx"}, {"S", "k", "v\rx"},
        {nul, "k", "v"},   {"S", nul, "v"},   {"S", "k", nul},      {"S", "a=b", "v"},
        {"S]", "k", "v"},  {"S", ";k", "v"},  {"S", "[k]", "v"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(writeProfileString(file_, c.section, c.key, c.value))
            << testing::PrintToString(c.section) << " " << testing::PrintToString(c.key);
    }
    EXPECT_FALSE(writeProfileString("", "S", "k", "v"));
    EXPECT_FALSE(writeProfileString(std::string("x\0y", 3), "S", "k", "v"));
    EXPECT_EQ(testing_support::fileText(file_), kSample);
    // Not even a lock file is there: bad arguments are refused before the directory is touched.
    EXPECT_EQ(names(dir_), std::set<std::string>{"cal.ini"});
}

TEST_F(ProfileTest, AReadOnlyDirectoryLeavesTheFileAsItWas) {
    spit(file_, "[Cal1]\r\ndate=x\r\n");
    // The child must own the directory, or mode 0555 would say nothing about whether an owner is
    // refused too.
    giveAway();
    ::chmod(dir_.c_str(), 0555);
    const std::string file = file_;
    EXPECT_EQ(inChild([&] { return writeProfileString(file, "Cal1", "date", "y") ? 1 : 0; }), 0);
    EXPECT_EQ(testing_support::fileText(file_), "[Cal1]\r\ndate=x\r\n");
    // The lock file cannot be made in such a directory either, so it is not expected here.
    EXPECT_EQ(names(dir_), std::set<std::string>{"cal.ini"});
}

// A file size limit makes the write fail part way, as a full disk would.
TEST_F(ProfileTest, AFailedWriteLeavesTheFileAndNoTemporary) {
    // The file is 4014 bytes long, so a full new copy cannot fit under the limit of 1024 set in
    // the child.
    const std::string old = "[Cal1]\r\nbig=" + std::string(4000, 'x') + "\r\n";
    spit(file_, old);
    const std::string file = file_;
    EXPECT_EQ(inChild([&] {
                  (void)std::signal(SIGXFSZ, SIG_IGN);
                  // With SIGXFSZ ignored, a write past the limit returns an error where it would
                  // otherwise kill the process. The limit binds the child only. Exit code 2 means
                  // it could not be set, 1 that the write wrongly succeeded.
                  const rlimit limit{1024, 1024};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
                  return writeProfileString(file, "Cal1", "date", "y") ? 1 : 0;
              }),
              0);
    EXPECT_EQ(testing_support::fileText(file_), old);
    std::set<std::string> left = names(dir_);
    left.erase(".cal.ini.lock");  // where the write got as far as the lock, the lock stays
    EXPECT_EQ(left, std::set<std::string>{"cal.ini"});
}

TEST_F(ProfileTest, PermissionsAreKept) {
    for (mode_t mode : {0640, 0604, 0600, 0666}) {
        spit(file_, "[Cal1]\ndate=x\n");
        // Set by chmod and not at creation, so the umask has no say in the mode under test.
        ASSERT_EQ(::chmod(file_.c_str(), mode), 0);
        ASSERT_TRUE(writeProfileString(file_, "Cal1", "date", "y"));
        struct stat st {};
        ASSERT_EQ(::stat(file_.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(testing_support::fileText(file_), "[Cal1]\ndate=y\n");
    }
}

TEST_F(ProfileTest, ASymlinkStaysALink) {
    const std::string real = dir_ + "/real";
    fs::create_directory(real);
    spit(real + "/target.ini", "[Cal1]\ndate=x\n");
    fs::create_directory(dir_ + "/links");
    const std::string link = dir_ + "/links/cal.ini";
    fs::create_symlink("../real/target.ini", link);  // relative, resolved from the link's place
    const std::string chain = dir_ + "/chain.ini";
    // A link to a link: the write has to pass through both and replace only the file at the end.
    fs::create_symlink(link, chain);

    ASSERT_TRUE(writeProfileString(chain, "Cal1", "date", "y"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(chain));
    EXPECT_EQ(testing_support::fileText(real + "/target.ini"), "[Cal1]\ndate=y\n");
    EXPECT_EQ(readProfileString(chain, "Cal1", "date"), "y");
    // Neither a lock nor a temporary file is left beside the link.
    EXPECT_EQ(names(dir_ + "/links"), std::set<std::string>{"cal.ini"});
    EXPECT_EQ(names(real), withLock("target.ini"));  // the lock belongs to the file written

    // A link to a file still to be made makes the file, but never a directory for it.
    const std::string dangling = dir_ + "/dangling.ini";
    fs::create_symlink("real/later.ini", dangling);
    ASSERT_TRUE(writeProfileString(dangling, "S", "k", "v"));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(testing_support::fileText(real + "/later.ini"), "[S]\r\nk=v\r\n");
    const std::string nowhere = dir_ + "/nowhere.ini";
    fs::create_symlink("missing/dirs/cal.ini", nowhere);
    EXPECT_FALSE(writeProfileString(nowhere, "S", "k", "v"));
    EXPECT_FALSE(fs::exists(dir_ + "/missing"));

    const std::string loop = dir_ + "/loop.ini";
    // The link points to itself, so following it has to end in a failure and not go on for ever.
    fs::create_symlink("loop.ini", loop);
    EXPECT_FALSE(writeProfileString(loop, "S", "k", "v"));
    EXPECT_EQ(readProfileString(loop, "S", "k"), "");
}

// A large file with a long line, binary junk and no final line end still reads and writes.
TEST_F(ProfileTest, ALargeAwkwardFile) {
    std::string text;
    for (int i = 0; text.size() < 4'000'000; ++i) {
        text += "[S" + std::to_string(i) + "]\nkey=value " + std::to_string(i) + "\n";
    }
    text += "junk=" + std::string(1'000'000, 'j') + "\n";
    // These 256 bytes include LF, CR, "[" and "=", so the junk breaks into several lines. The line
    // end added next makes sure that "[Last]" starts a line of its own.
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
    text += "\n[Last]\nk=end";
    spit(file_, text);
    EXPECT_EQ(readProfileString(file_, "S17", "key"), "value 17");
    EXPECT_EQ(readProfileString(file_, "last", "K"), "end");
    ASSERT_TRUE(writeProfileString(file_, "Last", "new", "v"));
    // The first line end of the file is LF, so the writer closes the open last line with LF and
    // ends its own the same way, whatever the junk holds.
    EXPECT_EQ(testing_support::fileText(file_), text + "\nnew=v\n");
}

// Links that someone other than the user could have made are not followed: writing through
// one fails and leaves its target as it was, reading through one gives nothing.
TEST_F(ProfileTest, OnlyLinksTheUserAloneCouldHaveMadeAreFollowed) {
    const std::string victim = dir_ + "/victim";  // a file of the user's outside the directory
    // The directory's mode and the link's owner together decide whether the link is followed. The
    // sticky bit makes 01777 acceptable, because there others cannot replace the user's link; a
    // link that belongs to someone else is refused even so.
    const struct {
        const char* what;
        mode_t dirMode;
        bool linkOfAnother;
        bool followed;
    } cases[] = {
        {"the user's own link in a private directory", 0700, false, true},
        {"the user's own link in a directory others may only read", 0755, false, true},
        {"the user's own link in a sticky directory anyone may write", 01777, false, true},
        {"a link in a directory a shared group may write", 0770, false, false},
        {"a link in a directory anyone may write", 0777, false, false},
        {"another user's link in a private directory", 0700, true, false},
        {"another user's link in a sticky directory", 01777, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only root can give a link away, or a directory to a group that is not the user's.
        const bool root = ::geteuid() == 0;
        // Passes over the single case, so the rest still run for an ordinary user.
        if ((c.linkOfAnother || testing_support::groupWrites(c.dirMode)) && !root) continue;
        // Written afresh each time, since a followed case leaves "date=y" in it.
        spit(victim, "[Cal1]\ndate=1/1/2000\n");
        const std::string cfg = dir_ + "/cfg";
        fs::create_directory(cfg);
        if (root) {
            // The owner value -1 leaves the owner as it is and changes the group only.
            ASSERT_EQ(::chown(cfg.c_str(), static_cast<uid_t>(-1), testing_support::sharedGroup()),
                      0);
        }
        const std::string link = cfg + "/cal.ini";
        fs::create_symlink(victim, link);
        if (c.linkOfAnother) {
            ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(::chmod(cfg.c_str(), c.dirMode), 0);

        // The target does hold a date, so an empty answer shows that the link was refused and not
        // that the key was missing.
        EXPECT_EQ(readProfileString(link, "Cal1", "date"), c.followed ? "1/1/2000" : "");
        const host::Result<void> written = writeProfileString(link, "Cal1", "date", "y");
        EXPECT_EQ(written.ok(), c.followed) << written.reason();
        EXPECT_EQ(testing_support::fileText(victim),
                  c.followed ? "[Cal1]\ndate=y\n" : "[Cal1]\ndate=1/1/2000\n");
        EXPECT_TRUE(fs::is_symlink(link));
        if (!c.followed) {  // the link is refused, or the directory that holds it
            const std::string& why = written.reason();
            EXPECT_TRUE(why.find("link") != std::string::npos ||
                        why.find("directory \"" + cfg + "\"") != std::string::npos)
                << why;
        }
        // Removes the link but not the file it points to; the next case makes the directory anew
        // with its own mode.
        fs::remove_all(cfg);
    }
}

TEST_F(ProfileTest, ANewFileIs0600AndNewDirectories0700WhateverTheUmask) {
    // The mask 0277 takes the owner's write bit: asking for 0600 would leave 0400, and 0700 would
    // leave 0500, a directory in which nothing more could be made. The modes therefore have to be
    // set apart from creation.
    for (mode_t mask : {0000, 0022, 0077, 0277}) {
        SCOPED_TRACE(testing::PrintToString(mask));
        // The umask belongs to the whole process, so it is put back before the first assertion
        // that could leave the test.
        const mode_t old = ::umask(mask);
        const std::string file = dir_ + "/new/dirs/cal.ini";
        const bool written = writeProfileString(file, "Cal1", "date", "x").ok();
        ::umask(old);
        ASSERT_TRUE(written);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        for (const std::string& d : {dir_ + "/new", dir_ + "/new/dirs"}) {
            ASSERT_EQ(::stat(d.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0700u) << d;
        }
        fs::remove_all(dir_ + "/new");
    }
}

TEST_F(ProfileTest, AFileNobodyMayWriteIsNotReplaced) {
    spit(file_, "[Cal1]\r\ndate=x\r\n");
    // The directory stays writable, so putting a new file in the old one's place would be
    // possible; the refusal has to come from the file's own mode. There is no child here, so it
    // must hold for root as well, whom mode bits do not stop.
    ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
    const host::Result<void> written = writeProfileString(file_, "Cal1", "date", "y");
    EXPECT_FALSE(written);
    EXPECT_NE(written.reason().find(file_), std::string::npos) << written.reason();
    EXPECT_EQ(testing_support::fileText(file_), "[Cal1]\r\ndate=x\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    // This refusal comes after the lock was taken, unlike that of bad arguments, so the lock file
    // remains.
    EXPECT_EQ(names(dir_), withLock("cal.ini"));
}

// Writers in several processes at once, each its own keys into one file, however each reaches
// it: straight, or through windows directories whose cal.ini is a link to it. None is lost.
void writeConcurrently(const std::vector<std::string>& paths, const std::string& file) {
    constexpr int kWritersEach = 4, kKeys = 40;
    std::vector<pid_t> writers;
    for (std::size_t p = 0; p < paths.size(); ++p) {
        for (int w = 0; w < kWritersEach; ++w) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                for (int k = 0; k < kKeys; ++k) {
                    // Path, writer and number make the key unique, as in "p0w3k39", so no writer
                    // overwrites the key of another and a missing one means a lost write.
                    const std::string key =
                        "p" + std::to_string(p) + "w" + std::to_string(w) + "k" + std::to_string(k);
                    const host::Result<void> r = writeProfileString(paths[p], "Cal1", key, "v");
                    if (!r) {
                        (void)std::fprintf(stderr, "%s\n", r.reason().c_str());
                        _exit(1);
                    }
                }
                // The child must end here, or it would go on with the loops and fork writers of
                // its own.
                _exit(0);
            }
            writers.push_back(pid);
        }
    }
    // The keys are counted only after the writers have ended, so nothing is still on its way.
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Adds 1 for each key that does not read back as "v", which gives one failure with a total in
    // place of hundreds.
    int missing = 0;
    for (std::size_t p = 0; p < paths.size(); ++p)
        for (int w = 0; w < kWritersEach; ++w)
            for (int k = 0; k < kKeys; ++k)
                missing += readProfileString(file, "Cal1",
                                             "p" + std::to_string(p) + "w" + std::to_string(w) +
                                                 "k" + std::to_string(k)) != "v";
    EXPECT_EQ(missing, 0) << "acknowledged keys lost";
}

TEST_F(ProfileTest, ConcurrentWritersLoseNothing) {
    writeConcurrently({file_}, file_);
    EXPECT_EQ(names(dir_), withLock("cal.ini"));
}

TEST_F(ProfileTest, WritersThroughLinkedWindowsDirectoriesLoseNothing) {
    const std::string shared = dir_ + "/shared";
    fs::create_directory(shared);
    // The first path is the file itself, the two added below are links to it. A lock kept beside
    // each link would let the three groups of writers run past each other.
    std::vector<std::string> paths{shared + "/cal.ini"};
    for (const char* name : {"/a", "/b"}) {
        fs::create_directory(dir_ + name);
        fs::create_symlink("../shared/cal.ini", dir_ + name + "/cal.ini");
        paths.push_back(dir_ + name + "/cal.ini");
    }
    writeConcurrently(paths, shared + "/cal.ini");
    EXPECT_EQ(names(shared), withLock("cal.ini")) << "one lock, beside the file written";
}

// A failed write says why, and the notices it is given tell it once until a write works again.
TEST_F(ProfileTest, AFailedWriteIsToldOnceWithItsReason) {
    std::vector<std::string> told;
    host::Notices notices;
    // The text arrives as a view, so it is copied into a string to be kept after the call.
    notices.sendTo([&](std::string_view text) { told.emplace_back(text); });
    spit(file_, "[Cal1]\r\ndate=x\r\n");
    ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
    EXPECT_FALSE(writeProfileString(file_, "Cal1", "date", "y", notices));
    // The key differs but the file and the reason are the same, so no second notice follows.
    EXPECT_FALSE(writeProfileString(file_, "Cal1", "Signature", "y", notices));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "cannot write " + file_ + ": the file is read-only");
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    // The write that works ends the silence, so the next failure is told again and the count goes
    // to 2.
    EXPECT_TRUE(writeProfileString(file_, "Cal1", "date", "y", notices));
    ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
    EXPECT_FALSE(writeProfileString(file_, "Cal1", "date", "z", notices));
    EXPECT_EQ(told.size(), 2u);
    // The caller's fault: no notice.
    EXPECT_FALSE(writeProfileString(file_, "Cal1", "a=b", "z", notices));
    EXPECT_EQ(told.size(), 2u);
}

// A read stops once it has its keys or its section ends, so a file costs what its part up to
// there costs: here a sparse file of a terabyte, which no whole reading could hold.
TEST_F(ProfileTest, AReadStopsOnceItsSectionEnds) {
    spit(file_, "[Cal1]\r\ndate=x\r\nsignature=y\r\n[Next]\r\n");
    // Lengthening the file this way leaves a hole that takes no room on disk and reads as NUL
    // bytes.
    if (::truncate(file_.c_str(), off_t{1} << 40) != 0) GTEST_SKIP() << "no sparse files here";
    const std::string_view keys[] = {"date", "Signature"};
    // The values come back in the order of the keys asked for, and their case need not match the
    // file.
    EXPECT_EQ(host::readProfileStrings(file_, "cal1", keys), (std::vector<std::string>{"x", "y"}));
    // With a key that is not there, only the "[Next]" header can stop the read before the NUL
    // bytes.
    EXPECT_EQ(readProfileString(file_, "Cal1", "missing"), "");
}

// The peak memory (kB) of a child process that runs fn, or -1 where it failed.
long peakKbOf(const std::function<bool()>& fn) {
    // A process's peak never falls again, so each measurement needs a fresh child. wait4 gives the
    // usage of just that child.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(fn() ? 0 : 1);
    int status = 0;
    rusage usage{};
    // A false result, a crash and a failed wait all end in -1, which the caller tells apart from a
    // real figure by asking for more than 0.
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// A file of 1 GiB of NUL bytes (what a crash can leave) and one whose line of 128 MiB stands
// between two sections are read and written in memory that does not grow with them: well
// under what one copy of the line would take.
TEST_F(ProfileTest, AHugeLineOrANulFileTakesLittleMemory) {
    const std::string nul = dir_ + "/nul.ini", line = dir_ + "/line.ini";
    // The hole of 128 MiB goes between these two texts, so it becomes the value of "huge".
    const std::string head = "[Cal1]\r\ndate=1\r\nhuge=", tail = "\r\n[Cal2]\r\nk=v\r\n";
    constexpr off_t kLine = off_t{128} << 20;
    spit(line, head);
    spit(nul, "");
    if (::truncate(nul.c_str(), off_t{1} << 30) != 0 ||
        ::truncate(line.c_str(), static_cast<off_t>(head.size()) + kLine) != 0)
        GTEST_SKIP() << "no sparse files here";
    std::ofstream(line, std::ios::binary | std::ios::app) << tail;
    // A forked child starts out with the pages of the test program, so what an idle one shows is
    // subtracted.
    const long idle = peakKbOf([] { return true; });
    const long used = peakKbOf([&] {
        return readProfileString(nul, "Cal1", "date").empty() &&
               readProfileString(line, "Cal2", "k") == "v" &&
               writeProfileString(line, "Cal2", "k2", "w") &&
               readProfileString(line, "Cal2", "k2") == "w" &&
               readProfileString(line, "Cal1", "date") == "1";
    });
    ASSERT_GT(idle, 0);
    ASSERT_GT(used, 0) << "the reads and the write did not all work";
    // The bound is 48 MiB, well below the 128 MiB that a single copy of the line would add.
    EXPECT_LT(used - idle, 48 * 1024) << "kB beyond an idle child's " << idle;
    // The 6 bytes are the new line: "k2=w" and its CR LF.
    EXPECT_EQ(fs::file_size(line), head.size() + kLine + tail.size() + 6);
}

// The tests here change environment variables of the whole process, so SetUp keeps the three and
// TearDown puts them back, even after a failed assertion.
class WindowsDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "HOME", "FORMHOST_WINDOWS_DIR"}) {
            const char* v = std::getenv(name);
            // The value is copied, since a later setenv may overwrite what getenv pointed to. A
            // variable that was not set is kept apart from one set to empty.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(WindowsDirTest, SettingAndDefaults) {
    EXPECT_EQ(host::windowsDirFor("/data/forms//"), "/data/forms");
    EXPECT_EQ(host::filePath(host::windowsDirFor("/data/forms"), "cal.ini"), "/data/forms/cal.ini");
    // The root directory keeps its only slash, and joining a name to it adds no second one.
    EXPECT_EQ(host::filePath(host::windowsDirFor("/"), "cal.ini"), "/cal.ini");

    ::unsetenv("FORMHOST_WINDOWS_DIR");
    ::setenv("XDG_CONFIG_HOME", "/xdg/", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(host::windowsDirFor(""), "/xdg/formhost");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    // An empty XDG_CONFIG_HOME counts as unset, and so does a relative one below; both fall back
    // to .config under HOME.
    EXPECT_EQ(host::windowsDirFor(""), "/home/someone/.config/formhost");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(host::windowsDirFor(""), "/home/someone/.config/formhost");

    // The environment's setting comes before the defaults, the option's before it.
    ::setenv("FORMHOST_WINDOWS_DIR", "/run/forms/", 1);
    EXPECT_EQ(host::windowsDirFor(""), "/run/forms");
    EXPECT_EQ(host::windowsDirFor("/data/forms"), "/data/forms");
}

// Each desktop keeps its own settings: two in one process share neither clock nor directory.
TEST_F(WindowsDirTest, TwoDesktopsKeepTheirOwnSettings) {
    host::Services a, b;
    a.windowsDirSetting = "/one";
    a.clock.setToday(host::dateVal("10/21/1994"));
    EXPECT_EQ(a.windowsDir(), "/one");
    ::unsetenv("FORMHOST_WINDOWS_DIR");
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    // Having no setting of its own, b takes its directory from the environment and not from a.
    EXPECT_EQ(b.windowsDir(), "/xdg/formhost");
    EXPECT_EQ(a.clock.today(), host::dateVal("10/21/1994"));
    EXPECT_NE(b.clock.today(), host::dateVal("10/21/1994"));
}

// A home that is not there (HOME=/nonexistent, as for accounts without one) is never made,
// however HOME spells it: the write fails, saying why.
TEST_F(WindowsDirTest, AMissingHomeIsNeverCreated) {
    testing_support::TempDir tmp("formhost-home");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("FORMHOST_WINDOWS_DIR");
    // In the last case the parent is missing too, so it is the parent that must not appear. The
    // others vary the spelling with a trailing "/." or a double slash.
    const struct {
        std::string home;  // as HOME spells it
        std::string made;  // the directory that must stay missing
    } cases[] = {
        {tmp.file("nonexistent"), tmp.file("nonexistent")},
        {tmp.file("gone/."), tmp.file("gone")},
        {tmp.path() + "//gone2", tmp.file("gone2")},
        {tmp.file("deeper/gone3/"), tmp.file("deeper")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        ::setenv("HOME", c.home.c_str(), 1);
        const host::Result<void> written = writeProfileString(
            host::filePath(host::windowsDirFor(""), "cal.ini"), "Cal1", "date", "x");
        EXPECT_FALSE(written);
        EXPECT_NE(written.reason().find("the home directory "), std::string::npos)
            << written.reason();
        EXPECT_NE(written.reason().find(" does not exist"), std::string::npos) << written.reason();
        EXPECT_FALSE(fs::exists(c.made));
    }

    // A home that is there gets its .config/formhost.
    const std::string home = tmp.file("nonexistent");
    ::setenv("HOME", home.c_str(), 1);
    // This is the path that failed in the first case above; the only difference is that the home
    // now exists. The two directories below it are then made by the write.
    fs::create_directory(home);
    EXPECT_TRUE(writeProfileString(host::filePath(host::windowsDirFor(""), "cal.ini"), "Cal1",
                                   "date", "x"));
    EXPECT_TRUE(fs::exists(home + "/.config/formhost/cal.ini"));
}

// A relative HOME counts as none, as a relative XDG_CONFIG_HOME does: the account's home is
// the home, and nothing is made under the current directory.
TEST_F(WindowsDirTest, ARelativeHomeIsNotTheHome) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("FORMHOST_WINDOWS_DIR");
    ::setenv("HOME", "relative-home", 1);
    const std::string dir = host::windowsDirFor("");
    // Has to stop the test on an empty text, because front() is undefined there.
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/') << dir;
    EXPECT_EQ(dir.find("relative-home"), std::string::npos) << dir;
}

}  // namespace
