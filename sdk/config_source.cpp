#include "sdk/config_source.h"

#include <fstream>

#include "sdk/http_client.h"
#include "sdk/remote_config_payload.h"

namespace Karvo::Sdk {
namespace {

constexpr std::string_view kFileScheme = "file:";

bool IsFile(const std::string& source) { return source.rfind(kFileScheme, 0) == 0; }

std::string FilePath(const std::string& source) {
    std::string path = source.substr(kFileScheme.size());
    // file:///abs → /abs; file://localhost/abs → /abs.
    if (path.rfind("//", 0) == 0) {
        const auto slash = path.find('/', 2);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    return path;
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
    HttpClient::Url url;
    return HttpClient::ParseUrl(source, url, error);
}

ConfigSource::Result ConfigSource::Read(const std::string& source, std::chrono::milliseconds timeout) {
    Result result;
    if (!IsFile(source)) {
        HttpClient::Response response = HttpClient::Get(source, timeout);
        result.text = std::move(response.body);
        result.error = std::move(response.error);
        return result;
    }
    const std::string path = FilePath(source);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open " + path;
        return result;
    }
    // Read at most one byte past the limit: enough to tell an oversized file without reading it all.
    result.text.resize(RemoteConfigPayload::kMaxBytes + 1);
    in.read(result.text.data(), static_cast<std::streamsize>(result.text.size()));
    result.text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.text.clear();
        result.error = "cannot read " + path;
    }
    return result;
}

} // namespace Karvo::Sdk
