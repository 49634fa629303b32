#pragma once
// A temporary directory for one test, removed with everything in it at the end. Path() ends
// with a separator, like the program directory.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kivotest-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        path_ = tmpl + "/";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + std::string(name); }

    // Writes `bytes` to a file below the directory, creating the folders on the way.
    std::string Write(std::string_view name, std::string_view bytes) const {
        std::filesystem::path p = path_ + std::string(name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

    std::optional<std::string> Read(std::string_view name) const {
        return ReadFile(path_ + std::string(name));
    }

    static std::optional<std::string> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    bool Exists(std::string_view name) const { return std::filesystem::exists(path_ + std::string(name)); }

private:
    std::string path_;
};
