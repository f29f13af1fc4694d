// Test doubles that record what the library asks of the view and the desktop.
#pragma once

#include "document_library.h"

#include <filesystem>
#include <fstream>
#include <span>
#include <iterator>
#include <string>
#include <vector>

namespace velmora::testing {

class RecordingView : public IDocumentView {
public:
    void LoadRichTextFile(const std::filesystem::path& path) override
    {
        std::ifstream in(path, std::ios::binary);
        loaded.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void LoadWrittenRichText(std::span<const std::byte> document, const std::filesystem::path& path) override
    {
        loaded.emplace_back(reinterpret_cast<const char*>(document.data()), document.size());
        loadedFrom.push_back(path);
    }
    void Clear() override { ++clears; }

    std::vector<std::string> loaded;  // the bytes of each document loaded, in order
    std::vector<std::filesystem::path> loadedFrom;  // the scratch file each was written to
    int clears = 0;
};

struct OpenRequest {
    std::filesystem::path file;
    bool operator==(const OpenRequest&) const = default;
};

class RecordingOpener : public IFileOpener {
public:
    bool OpenWithRegisteredApplication(const std::filesystem::path& file) override
    {
        requests.push_back({file});
        return canOpen;
    }

    std::vector<OpenRequest> requests;
    bool canOpen = true;
};

}  // namespace velmora::testing
