/*
 * Gives a test a folder of its own on disk, plus helpers that read and write whole files as raw
 * bytes.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace KarvoTest {

/// A fresh folder under the test temp dir, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X's in place with a unique suffix, so the string must be
        // writable and afterwards holds the real path.
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "karvo-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temp folder from " << pattern;
        }
        _path = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

// Gives an empty string when the file cannot be opened, just as for an empty file.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace KarvoTest
