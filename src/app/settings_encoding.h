// The encoding of TAVI.INI: Shift-JIS (code page 932), the program's own, or UTF-8, what most
// editors on Linux save.
#pragma once

#include <string>

// The bytes in CP932. They are UTF-8 when they start with its byte-order mark (which goes), or
// when they are valid UTF-8 and hold at least one multi-byte character; those are converted, and
// a character CP932 has no exact form for becomes "〓", which no key types. Anything else is
// Shift-JIS and stays as it is: Shift-JIS text is valid UTF-8 only where it is ASCII.
std::string settingsTextInCp932(std::string bytes);
