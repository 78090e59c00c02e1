#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace KarvoTest {

/// Runs the game binary silently; returns its exit code.
inline int RunKarvo(const std::string& args) {
    const int status = std::system((std::string(KARVO_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs the game binary; returns its exit code and keeps what it printed on stdout.
inline int RunKarvoOutput(const std::string& args, std::string& out) {
    FILE* pipe = popen((std::string(KARVO_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace KarvoTest
