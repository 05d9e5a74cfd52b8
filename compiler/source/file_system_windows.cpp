// Writing output files on Windows: each is written under a temporary name
// beside it and renamed into place when complete (ReplacingFile). Old files
// are removed before a run (FileSystem::SetAside's default): the room of an
// old file is not reused here.
#if defined(_WIN32)

#include "replacing_file.h"
#include "source/file_system.h"

namespace velco {

bool HostFileSystem::SetAside(const std::string& name) { return Remove(name); }

void HostFileSystem::DiscardSetAside() { setAside_.clear(); }

veltrix::ReplacingFile HostFileSystem::OutputFile(const std::string& name) {
    return veltrix::ReplacingFile(HostPath(name), "velco", writeCall_);
}

}  // namespace velco

#endif  // defined(_WIN32)
