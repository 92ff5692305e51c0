// Whether a file holds the whole of the module its ELF headers describe. The dynamic loader
// maps each segment as the headers say; a segment past the end of the file is a page the
// process faults on (SIGBUS) the moment the loader touches it.
#pragma once

#include "host/result.hpp"

namespace host {

// Reads the ELF header and the program headers of the open file fd. A failure, one line,
// when a header or a segment lies past the file's end. A file of another ELF class or no ELF
// file at all passes: the dynamic loader refuses those itself, without mapping them.
Result<void> wholeModule(int fd);

}  // namespace host
