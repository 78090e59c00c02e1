#pragma once
#include <memory>
#include <string>

namespace Karvo::App {

/// One running game per data folder: an exclusive lock on DIR/karvo.lock, held for the life of
/// the process. The kernel drops it when the process ends, however it ends, so a killed game
/// never leaves the folder locked.
class DataFolderLock {
public:
    /// Name of the lock file inside the data folder.
    static constexpr const char* kFileName = "karvo.lock";

    /// Takes the lock, or gives nothing with `error` saying why (another game holds the folder,
    /// or the lock file cannot be made). Never waits.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& dataDir, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd;
};

} // namespace Karvo::App
