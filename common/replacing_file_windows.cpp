// The Windows side of ReplacingFile: temporary files made with _O_EXCL,
// MoveFileExW into place (replacing what stands under the name), and a
// console control handler that removes what Ctrl+C, Ctrl+Break or closing
// the console window would leave behind.
#if defined(_WIN32)

#include "replacing_file_host.h"

#include "windows_api.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cwchar>

#include "host_path.h"

namespace veltrix {
namespace {

std::wstring Wide(const std::string& path) { return host::PathFromText(path).wstring(); }

// The errno value nearest to a failed MoveFileExW.
int ErrorOfMove(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        default:
            return EIO;
    }
}

// The hidden files the control handler must remove, kept in fixed room: the
// handler runs on a thread of its own while the program may be anywhere.
constexpr int kSlots = 16;
constexpr std::size_t kPathRoom = 4096;
struct Slot {
    volatile LONG used = 0;
    std::array<wchar_t, kPathRoom> path{};
};
std::array<Slot, kSlots> slots;
int slotsInUse = 0;

BOOL WINAPI RemovePendingFiles(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        for (const Slot& slot : slots)
            if (slot.used) DeleteFileW(slot.path.data());
    }
    return FALSE;  // then what would have happened anyway: usually the end of the process
}

}  // namespace

namespace detail {

int AddPendingFile(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (wide.size() >= kPathRoom) return -1;
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots[static_cast<std::size_t>(i)];
        if (slot.used) continue;
        if (slotsInUse++ == 0) SetConsoleCtrlHandler(RemovePendingFiles, TRUE);
        std::wmemcpy(slot.path.data(), wide.c_str(), wide.size() + 1);
        InterlockedExchange(&slot.used, 1);
        return i;
    }
    return -1;
}

void DropPendingFile(int slot) {
    if (slot < 0) return;
    InterlockedExchange(&slots[static_cast<std::size_t>(slot)].used, 0);
    if (--slotsInUse == 0) SetConsoleCtrlHandler(RemovePendingFiles, FALSE);
}

long WriteToFile(int fd, const char* data, std::size_t size) {
    const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    return static_cast<long>(::_write(fd, data, chunk));
}

int CreateNewFile(const std::string& path) {
    return ::_wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

int TruncateFile(int fd, std::size_t size) {
    return ::_chsize_s(fd, static_cast<long long>(size)) == 0 ? 0 : LastError();
}

int CloseFile(int fd) { return ::_close(fd) == 0 ? 0 : LastError(); }

int RenameFile(const std::string& from, const std::string& to) {
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    return ErrorOfMove(GetLastError());
}

void RemoveFile(const std::string& path) { DeleteFileW(Wide(path).c_str()); }

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) return slash + 1;
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

long ProcessId() { return static_cast<long>(::_getpid()); }

}  // namespace detail

}  // namespace veltrix

#endif  // defined(_WIN32)
