/*
 * Checks web addresses and performs single GET requests with libcurl, collecting the body in
 * memory. Get drives one easy handle through its own multi handle, which returns control between
 * steps so that the stop request can be looked at during a transfer. Write receives the body
 * through a Sink on Get's stack. Afterwards the outcome is sorted into stop, size, transfer and
 * HTTP status errors, in that order, and a Result with an error carries no body.
 */
#include "sdk/curl_download.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace Karvo::Sdk {
namespace {

/// How often a running transfer looks at its stop request.
constexpr int kStopCheckMilliseconds = 50;

void InitializeOnce() {
    // curl_global_init is not thread-safe on every libcurl build; this runs it once, first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Lives on Get's stack and points at the body in its Result, so both must stay in place until the
// transfer is over. tooLarge tells Write's own refusal from other write errors.
struct Sink {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    // A chunk is taken whole or not at all: with a limit of 10 and 8 bytes held, 2 more are
    // accepted, while 3 would make 11 and end the transfer.
    if (sink.body->size() + bytes > sink.maxBytes) {
        sink.tooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    sink.body->append(data, bytes);
    return bytes;
}

/// The part of `url` as libcurl splits it, or empty.
std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) {
        return {};
    }
    // The text was allocated by libcurl and must go back through curl_free, hence the copy.
    std::string out(text);
    curl_free(text);
    return out;
}

} // namespace

bool CurlDownload::IsSupportedUrl(const std::string& url, std::string& error) {
    InitializeOnce();
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // Without flags libcurl guesses no scheme, so "example.com/x" already fails here as not a URL.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "not a URL";
        return false;
    }
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") {
        error = "only http:// and https:// addresses (or file:) are supported";
        return false;
    }
    if (Part(parsed.get(), CURLUPART_HOST).empty()) {
        error = "the address names no host";
        return false;
    }
    return true;
}

CurlDownload::Result CurlDownload::Get(const std::string& url, const Options& options,
                                       const std::function<bool()>& stop) {
    InitializeOnce();
    Result result;
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        result.error = "cannot start a transfer (libcurl)";
        return result;
    }
    Sink sink{&result.body, options.maxBytes};
    char detail[CURL_ERROR_SIZE] = {};
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Holds for every redirect target, so an http address cannot lead on to another scheme.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    // Worker threads: time-outs must not use signals.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Refuses a response by its announced length before the body arrives; the check in Write
    // covers responses that announce none.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Karvo-remote-config");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);

    curl_multi_add_handle(multi.get(), h);
    CURLcode code = CURLE_OK;
    bool done = false;
    bool stopped = false;
    while (!done) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        // The transfer's result comes only as a message, and it must be copied out before the
        // handle is removed, which invalidates the message.
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
                done = true;
            }
        }
        if (done) {
            break;
        }
        // Asked only after the check for completion, so a transfer that finished in this round is
        // kept even if a stop was requested.
        if (stop && stop()) {
            stopped = true;
            break;
        }
        // Wakes early on network activity. Unlike curl_multi_wait, it also sleeps when there is no
        // socket to watch, so the loop does not spin.
        curl_multi_poll(multi.get(), nullptr, 0, kStopCheckMilliseconds, nullptr);
    }
    curl_multi_remove_handle(multi.get(), h);

    // The order matters: a stop leaves code at CURLE_OK and would otherwise pass for a finished
    // transfer, and a refusal by Write shows up as a plain write error that says nothing of the
    // size.
    if (stopped) {
        result.error = "stopped (the game is shutting down)";
    } else if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the response is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // libcurl does not fill the buffer for every failure, so the general text for the code
        // stands in.
        result.error = detail[0] != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code));
        if (code == CURLE_OPERATION_TIMEDOUT) {
            result.error = "timed out (" + result.error + ")";
        }
    } else {
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        // For libcurl an error page is a completed transfer: a 404 arrives here with CURLE_OK, and
        // only this test makes it a failure.
        if (status < 200 || status > 299) {
            result.error = "HTTP status " + std::to_string(status);
        }
    }
    // Drops a partial body or the text of an error page, so neither can be taken for a
    // configuration.
    if (!result.ok()) {
        result.body.clear();
    }
    return result;
}

} // namespace Karvo::Sdk
