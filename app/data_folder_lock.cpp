#include "app/data_folder_lock.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Karvo::App {
namespace {

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

/// The process id the holder wrote into the file, as text; empty when unreadable.
std::string Holder(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

} // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& dataDir, std::string& error) {
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot create the lock file " + path + ": " + Reason(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        const std::string holder = Holder(fd);
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "the data folder " + dataDir + " is in use by another Karvo" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                    "; quit it first, or pass another --data-dir";
        } else {
            error = "cannot lock " + path + ": " + Reason(why);
        }
        return nullptr;
    }
    // Who holds the folder, for the message a second game shows; the lock works without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    static_cast<void>(noted); // without it only a second game's message lacks the process id
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(_fd); }

} // namespace Karvo::App
