/*
 * Turns a configuration address into text, from the local disk or over HTTP. The file: prefix
 * alone picks the route, in IsSupported and in Read alike: such an address is cut down to a path
 * and read with POSIX calls, and any other goes to CurlDownload. Both routes report failure in the
 * error text of the Result and get the same byte limit. The stop request and the time-outs reach
 * only the download route.
 */
#include "sdk/config_source.h"

#include <cerrno>
#include <cstdint>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sdk/curl_download.h"

namespace Karvo::Sdk {
namespace {

constexpr std::string_view kFileScheme = "file:";

// Matches at position 0 only and by exact case, so "FILE:/x" takes the download route.
bool IsFile(const std::string& source) { return source.rfind(kFileScheme, 0) == 0; }

std::string FilePath(const std::string& source) {
    std::string path = source.substr(kFileScheme.size());
    // file:///abs → /abs; file://localhost/abs → /abs.
    if (path.rfind("//", 0) == 0) {
        // The search starts behind the two slashes: in "//localhost/abs" it finds the slash before
        // "abs" and keeps "/abs". The host is dropped whatever it says. With no further slash the
        // path is empty, which IsSupported refuses.
        const auto slash = path.find('/', 2);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    return path;
}

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

ConfigSource::Result ReadFile(const std::string& path, std::size_t maxBytes) {
    ConfigSource::Result result;
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting for one.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        result.error = "cannot open " + path + " (" + Reason(errno) + ")";
        return result;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = path + " is not a regular file";
        return result;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    // One byte past the limit tells a file that grew since fstat without reading it all.
    result.text.resize(maxBytes + 1);
    std::size_t filled = 0;
    while (filled < result.text.size()) {
        const ssize_t n = ::read(fd.get(), result.text.data() + filled, result.text.size() - filled);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            // A signal arrived before any byte was read; filled is unchanged, so the same read is
            // simply repeated.
            if (errno == EINTR) {
                continue;
            }
            result.text.clear();
            result.error = "cannot read " + path + " (" + Reason(errno) + ")";
            return result;
        }
        filled += static_cast<std::size_t>(n);
    }
    // Cuts the buffer to what was read. With a limit of 1048576 the buffer had 1048577 bytes, so
    // only a file that filled it completely fails the next check.
    result.text.resize(filled);
    if (filled > maxBytes) {
        result.text.clear();
        result.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    }
    return result;
}

} // namespace

bool ConfigSource::IsSupported(const std::string& source, std::string& error) {
    if (IsFile(source)) {
        if (FilePath(source).empty()) {
            error = "the file: address names no file";
            return false;
        }
        return true;
    }
    return CurlDownload::IsSupportedUrl(source, error);
}

ConfigSource::Result ConfigSource::Read(const std::string& source, const Limits& limits,
                                        const std::function<bool()>& stop) {
    if (IsFile(source)) {
        return ReadFile(FilePath(source), limits.maxBytes);
    }
    CurlDownload::Result download = CurlDownload::Get(
        source, {.connectTimeout = limits.connectTimeout, .timeout = limits.timeout, .maxBytes = limits.maxBytes}, stop);
    return Result{std::move(download.body), std::move(download.error)};
}

} // namespace Karvo::Sdk
