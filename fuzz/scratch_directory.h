// A fresh folder for a fuzzer's TAVI.INI and TAVI.ARE, removed when the process exits.
#pragma once

#include <cstddef>
#include <string>

// Creates the folder under the temporary folder ($TMPDIR) and returns its path; ends the process
// when it cannot be made. The current directory stays as it was, so that the paths given to
// libFuzzer keep their meaning.
std::string makeScratchDirectory();

// Replaces the file at path with exactly these bytes; ends the process on failure.
void writeWholeFile(const std::string& path, const unsigned char* data, size_t size);
