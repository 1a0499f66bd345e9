// A loopback web server for the tests: one thread, plain sockets, ephemeral port. It serves the
// files of one directory and misbehaves on request, chosen by path:
//   /files/NAME        NAME from the directory; "{{BASE}}" in it becomes this server's address
//   /as/TYPE/SUB/NAME  NAME served as the media type TYPE/SUB
//   /status/CODE       that status, with a small HTML page
//   /goto/TARGET       a redirect to TARGET: an address of any scheme, or a path of this server
//   /loop              a redirect to itself
//   /late/NAME         NAME from the directory, half a second late
//   /stall             reads the request and never answers
//   /slow              a large announced body, one byte every 200 ms
//   /endless           a body without a length that never ends
//   /huge              a body that announces ten gigabytes
// Prints "port N" on its first line, then runs until it is killed.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Stream { None, Slow, Endless, Stall, Late };

struct Connection {
    int fd = -1;
    std::string in;
    std::string out;
    std::string later;  // the answer of a late request
    bool answered = false;
    Stream stream = Stream::None;
    std::chrono::steady_clock::time_point nextTrickle;
};

std::string directory;
std::string base;

std::string Head(int code, const std::string& type, const std::string& length) {
    std::string text = "HTTP/1.1 " + std::to_string(code) + (code < 300 ? " OK" : code < 400 ? " Found" : " Error") + "\r\n";
    if (!type.empty()) text += "Content-Type: " + type + "\r\n";
    if (!length.empty()) text += "Content-Length: " + length + "\r\n";
    return text + "Connection: close\r\n";
}

std::string Whole(int code, const std::string& type, const std::string& body, const std::string& extra = "") {
    return Head(code, type, std::to_string(body.size())) + extra + "\r\n" + body;
}

std::string TypeOf(const std::string& name) {
    auto ends = [&](const char* suffix) { return name.size() >= std::string(suffix).size() && name.ends_with(suffix); };
    if (ends(".xml")) return "text/xml";
    if (ends(".png")) return "image/png";
    if (ends(".jpg")) return "image/jpeg";
    if (ends(".txt")) return "text/plain";
    return "application/octet-stream";
}

bool ReadFile(const std::string& name, std::string& body) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    std::ifstream file(directory + "/" + name, std::ios::binary);
    if (!file) return false;
    std::stringstream buffer;
    buffer << file.rdbuf();
    body = buffer.str();
    for (std::size_t at; (at = body.find("{{BASE}}")) != std::string::npos;) body.replace(at, 8, base);
    return true;
}

std::string ServeFile(const std::string& name, const std::string& type) {
    std::string body;
    if (!ReadFile(name, body)) return Whole(404, "text/html", "<html>not here</html>");
    return Whole(200, type, body);
}

void Answer(Connection& c, const std::string& path) {
    c.answered = true;
    auto after = [&](const char* prefix) { return path.substr(std::string(prefix).size()); };
    if (path.starts_with("/files/")) {
        c.out = ServeFile(after("/files/"), TypeOf(path));
    } else if (path.starts_with("/as/")) {
        std::string rest = after("/as/");
        std::size_t second = rest.find('/', rest.find('/') + 1);
        c.out = second == std::string::npos ? Whole(400, "text/html", "bad")
                                            : ServeFile(rest.substr(second + 1), rest.substr(0, second));
    } else if (path.starts_with("/status/")) {
        c.out = Whole(std::atoi(after("/status/").c_str()), "text/html", "<html>status</html>");
    } else if (path.starts_with("/goto/")) {
        std::string target = after("/goto/");
        if (target.find("://") == std::string::npos) target = "/" + target;
        c.out = Whole(302, "text/html", "", "Location: " + target + "\r\n");
    } else if (path == "/loop") {
        c.out = Whole(302, "text/html", "", "Location: /loop\r\n");
    } else if (path.starts_with("/late/")) {
        c.later = ServeFile(after("/late/"), TypeOf(path));
        c.stream = Stream::Late;
        c.nextTrickle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    } else if (path == "/stall") {
        c.stream = Stream::Stall;
    } else if (path == "/slow") {
        c.out = Head(200, "text/xml", "4000") + "\r\n";
        c.stream = Stream::Slow;
    } else if (path == "/endless") {
        c.out = Head(200, "text/xml", "") + "\r\n";
        c.stream = Stream::Endless;
    } else if (path == "/huge") {
        c.out = Head(200, "text/xml", "10000000000") + "\r\n";
        c.stream = Stream::Endless;
    } else {
        c.out = Whole(404, "text/html", "<html>unknown</html>");
    }
}

// Returns false when the connection is finished.
bool Serve(Connection& c) {
    if (!c.answered) {
        char buffer[4096];
        ssize_t n = read(c.fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        c.in.append(buffer, static_cast<std::size_t>(n));
        if (c.in.size() > 16384) return false;
        std::size_t end = c.in.find("\r\n\r\n");
        if (end == std::string::npos) return true;
        std::size_t start = c.in.find(' ');
        std::size_t stop = c.in.find(' ', start + 1);
        Answer(c, c.in.substr(start + 1, stop - start - 1));
    }
    auto now = std::chrono::steady_clock::now();
    if (c.stream == Stream::Late && now >= c.nextTrickle) {
        c.out = std::move(c.later);
        c.stream = Stream::None;
    }
    if (c.stream == Stream::Endless && c.out.size() < 65536) c.out.append(65536, 'x');
    if (c.stream == Stream::Slow && c.out.empty() && now >= c.nextTrickle) {
        c.out = "x";
        c.nextTrickle = now + std::chrono::milliseconds(200);
    }
    if (!c.out.empty()) {
        ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        c.out.erase(0, static_cast<std::size_t>(n));
    }
    return !c.out.empty() || c.stream != Stream::None;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: furrow_feed_server DIR\n");
        return 2;
    }
    directory = argv[1];
    // A test that crashes must not leave its server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) return 1;
    std::signal(SIGPIPE, SIG_IGN);
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 64) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("furrow_feed_server");
        return 1;
    }
    const int port = ntohs(address.sin_port);
    base = "http://127.0.0.1:" + std::to_string(port);
    std::printf("port %d\n", port);
    std::fflush(stdout);

    std::vector<Connection> connections;
    for (;;) {
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        for (const Connection& c : connections)
            fds.push_back({c.fd, static_cast<short>(c.answered ? (c.out.empty() ? 0 : POLLOUT) : POLLIN), 0});
        poll(fds.data(), fds.size(), 20);
        std::vector<Connection> open;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            Connection& c = connections[i];
            const short events = fds[i + 1].revents;
            bool keep = false;
            if (!(events & (POLLERR | POLLHUP))) keep = c.answered || (events & POLLIN) ? Serve(c) : true;
            if (keep) open.push_back(std::move(c));
            else close(c.fd);
        }
        connections = std::move(open);
        if (fds[0].revents & POLLIN) {
            int fd = accept(listener, nullptr, nullptr);
            if (fd >= 0) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
                Connection c;
                c.fd = fd;
                connections.push_back(std::move(c));
            }
        }
    }
}
