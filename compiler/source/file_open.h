// Opening a file of the host to read it, in the way every file a program
// names is opened: only a regular file is taken (a directory gives EISDIR,
// a device or a named pipe ENODEV), and nothing ever waits (a file that
// cannot give its first byte at once gives EAGAIN). One definition per host.
#pragma once

#include <string>

#include "source/file_system.h"

namespace velco {

OpenResult OpenWithoutWaiting(const std::string& hostPath);

}  // namespace velco
