#include "host/files/module_elf.hpp"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace host {
namespace {

// The ELF class of this process, the only one the loader maps here.
constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

const char* const kCutShort = "is cut short: its segments reach past its end";

// Reads exactly size bytes at offset, or fails.
bool readAt(int fd, void* to, std::size_t size, std::uint64_t offset) {
    auto* out = static_cast<char*>(to);
    while (size > 0) {
        const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (n <= 0) return false;
        out += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// Whether [offset, offset + size) lies within a file of end bytes, without overflow.
bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t end) {
    return offset <= end && size <= end - offset;
}

}  // namespace

Result<void> wholeModule(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail("cannot be examined");
    const auto end = static_cast<std::uint64_t>(st.st_size);
    ElfW(Ehdr) header{};
    if (!readAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != kOwnClass || header.e_phentsize != sizeof(ElfW(Phdr)))
        return {};  // not this system's kind of module: the loader reads no further
    const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
    if (!within(header.e_phoff, tableSize, end)) return fail(kCutShort);
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!readAt(fd, segments.data(), tableSize, header.e_phoff)) return fail(kCutShort);
    for (const ElfW(Phdr) & s : segments)
        if (!within(s.p_offset, s.p_filesz, end)) return fail(kCutShort);
    return {};
}

}  // namespace host
