#pragma once
// A fresh folder under /tmp, removed with everything in it at the end of the test.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

class TempFolder {
public:
    TempFolder() {
        char tmpl[] = "/tmp/fan-test-XXXXXX";
        // mkdtemp gives null on a full disk; assigning that to a string would crash the test.
        const char* made = mkdtemp(tmpl);
        if (!made)
            throw std::runtime_error(std::string("no temporary folder: ") + std::strerror(errno));
        path_ = made;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

private:
    std::string path_;
};
