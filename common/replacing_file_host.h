// The host's half of ReplacingFile, as the shared half calls it, and what
// the shared half gives both hosts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrix::detail {

// Keeps the path to be removed should a signal end the run: a slot, or -1
// when none is free (the owner then removes the file on its own paths).
int AddPendingFile(const std::string& path);
void DropPendingFile(int slot);

// The system's write of the file's bytes (or -1 with errno set).
long WriteToFile(int fd, const char* data, std::size_t size);
// Creates the file for writing, where nothing stands under its name yet:
// its descriptor, or -1 with errno set.
int CreateNewFile(const std::string& path);
// These give 0, or the errno value of what failed.
int TruncateFile(int fd, std::size_t size);
int CloseFile(int fd);
int RenameFile(const std::string& from, const std::string& to);  // replaces what stands under `to`
void RemoveFile(const std::string& path);

// Where the file's own name begins in the path: after the last separator
// of the host's paths (on Windows also after a drive, "C:").
std::size_t NameStart(const std::string& path);
// The id of this process, which keeps temporary names of runs apart.
long ProcessId();

// The errno value of the call that failed; EIO where it set none.
int LastError();
// ".NAME.tag-PID-N" beside the file; a long name is cut so that the
// temporary name stays within the usual 255 bytes of a directory entry.
std::string TemporaryPath(const std::string& path, std::string_view tag, unsigned number);

}  // namespace veltrix::detail
