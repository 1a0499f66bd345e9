#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

#include "platform/Debug.h"

namespace furrow {

// State shared with curl's callbacks. It is held by unique_ptr, so the address given to curl stays
// the same while transfers_ grows.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string refusal;  // set by the write callback when it stops the body
    bool checkedHead = false;
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// "Image/PNG; charset=x" -> "image/png"
std::string MediaType(const char* header) {
    // A null header, as curl gives when the response had none, yields an empty string.
    std::string type;
    for (const char* c = header; c && *c && *c != ';'; ++c)
        if (!std::isspace(static_cast<unsigned char>(*c))) type += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return type;
}

bool Accepted(const std::vector<std::string>& accepted, const std::string& type) {
    return accepted.empty() || std::find(accepted.begin(), accepted.end(), type) != accepted.end();
}

// Checked on the first bytes of the body, once the status line and headers are in: an error
// page is kept for the status, a body of the wrong type is stopped before it arrives.
bool HeadRefused(CurlHttpClient::Transfer& t) {
    // Set before any return, so the check runs once per transfer whatever it decides.
    t.checkedHead = true;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200 || code >= 300) return false;
    const char* header = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &header);
    const std::string type = MediaType(header);
    if (Accepted(t.request->limits().contentTypes, type)) return false;
    t.refusal = "refused content type \"" + (type.empty() ? std::string("none") : type) + "\"";
    return true;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    // Any return value other than `bytes` makes curl end the transfer with a write error; Finish
    // finds the reason in `refusal`.
    if (!t.checkedHead && HeadRefused(t)) return CURL_WRITEFUNC_ERROR;
    std::string& body = t.request->body();
    // The cap is inclusive: with maxBytes 1000 and 900 bytes held, a chunk of 100 is kept and one
    // of 101 is refused whole.
    if (body.size() + bytes > t.request->limits().maxBytes) {
        t.refusal = "more than " + std::to_string(t.request->limits().maxBytes) + " bytes";
        return CURL_WRITEFUNC_ERROR;
    }
    body.append(data, bytes);
    return bytes;
}

// The default takes in failures such as name lookup, refused connections and time-outs.
HttpResult Classify(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP_RETURNED_ERROR:
        case CURLE_RANGE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
            return HttpResult::ProtocolError;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpResult::DataProcessingError;
        default:
            return HttpResult::ConnectionError;
    }
}

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpClientSettings settings)
    : settings_(settings), checks_([this] { curl_multi_wakeup(Multi(multi_)); }) {
    GlobalInitOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    checks_.Stop();  // its wake-up reaches the multi handle
    while (!transfers_.empty()) Remove(*transfers_.back());
    curl_multi_cleanup(Multi(multi_));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string url, HttpRequestLimits limits) {
    auto request = std::make_shared<HttpRequest>(std::move(url), std::move(limits));
    Track(request);
    // The request is already tracked, so a bad address comes back as a finished request, not as
    // null.
    if (!IsFetchable(request->url())) {
        request->Finish(HttpResult::ConnectionError, "not an http or https address");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    CURL* easy = transfer->easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, settings_.totalTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings_.lowSpeedSeconds);
    // Stops a body whose announced length is too large; OnBody's count covers lengths that are not
    // announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->limits().maxBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    // The same pointer goes in twice: OnBody receives it as `user`, and Poll reads it back through
    // CURLINFO_PRIVATE.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "furrow");
    curl_multi_add_handle(Multi(multi_), easy);
    transfers_.push_back(std::move(transfer));
    return request;
}

void CurlHttpClient::Poll() {
    checks_.Deliver();
    if (transfers_.empty()) return;
    // A request nobody holds any more (its view or scene is gone) is not worth its bandwidth.
    for (std::size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->request.use_count() == 1) Remove(*transfers_[i]);
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        Finish(*transfer, message->data.result);
    }
}

void CurlHttpClient::Finish(Transfer& t, int curlCode) {
    HttpRequest& request = *t.request;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    const char* header = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &header);
    request.SetResponse(code, MediaType(header));
    const auto result = static_cast<CURLcode>(curlCode);
    if (!t.refusal.empty()) request.Finish(HttpResult::DataProcessingError, t.refusal);
    else if (result != CURLE_OK) request.Finish(Classify(result), curl_easy_strerror(result));
    else if (code < 200 || code >= 300) request.Finish(HttpResult::ProtocolError, "status " + std::to_string(code));
    else if (!t.checkedHead && HeadRefused(t)) request.Finish(HttpResult::DataProcessingError, t.refusal);
    else if (request.onReceived) checks_.Post(t.request);
    else request.Finish(HttpResult::Success);
    Remove(t);
}

void CurlHttpClient::Remove(Transfer& t) {
    // The easy handle leaves the multi handle before its cleanup, and the Transfer that owns the
    // callback state is freed after both.
    curl_multi_remove_handle(Multi(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    std::erase_if(transfers_, [&t](const auto& owned) { return owned.get() == &t; });
}

void CurlHttpClient::Wait(double seconds) {
    if ((transfers_.empty() && !checks_.Busy()) || seconds <= 0) return;
    curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(seconds * 1000), nullptr);
}

}  // namespace furrow
