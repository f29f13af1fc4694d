// A fresh folder per test, removed afterwards.
#pragma once

#include "document_library.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace velmora::testing {

class TempFolder {
public:
    TempFolder()
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path()
            / ("velmora-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        // Read-only entries made by a test: Windows deletes none of them, nor a folder
        // holding one.
        std::error_code ignored;
        const auto writable = [&](const std::filesystem::path& path) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        };
        writable(m_path);
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (!it->is_symlink(ignored))  // never the link's target, which may lie outside
                writable(it->path());
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string storedText(std::string_view name)
{
    const auto block = FindStoredDocument(name);
    return block ? std::string(reinterpret_cast<const char*>(block->data()), block->size()) : std::string();
}

inline std::filesystem::path u8path(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace velmora::testing
