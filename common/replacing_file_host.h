// The host's half of ReplacingFile, as the shared half calls it.
#pragma once

#include <cstddef>
#include <string>

namespace veltrix::detail {

// Keeps the path to be removed should a signal end the run: a slot, or -1
// when none is free (the owner then removes the file on its own paths).
int AddPendingFile(const std::string& path);
void DropPendingFile(int slot);
// The system's write of the file's bytes (or -1 with errno set).
long WriteToFile(int fd, const char* data, std::size_t size);

}  // namespace veltrix::detail
