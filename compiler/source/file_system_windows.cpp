// Writing output files on Windows: each is written under a temporary name
// beside it and renamed into place when complete (ReplacingFile). Old files
// are removed before a run (FileSystem::SetAside's default): the room of an
// old file is not reused here.
#if defined(_WIN32)

#include "replacing_file.h"
#include "source/file_system.h"

namespace velco {
namespace {

class ReplacingFileSink : public TextSink {
public:
    explicit ReplacingFileSink(veltrix::ReplacingFile& file) : file_(file) {}
    void Write(std::string_view piece) override { file_.Write(piece); }

private:
    veltrix::ReplacingFile& file_;
};

}  // namespace

bool HostFileSystem::SetAside(const std::string& name) { return Remove(name); }

void HostFileSystem::DiscardSetAside() { setAside_.clear(); }

int HostFileSystem::WriteFileInPieces(const std::string& name, const TextProducer& produce) {
    veltrix::ReplacingFile file(HostPath(name), "velco", writeCall_);
    if (file.error() != 0) return file.error();
    ReplacingFileSink sink(file);
    produce(sink);  // a failure thrown from here removes the file with it
    return file.Commit();
}

}  // namespace velco

#endif  // defined(_WIN32)
