// Test doubles that record what the library asks of the view and the desktop.
#pragma once

#include "document_library.h"

#include <filesystem>
#include <fstream>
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
    void Clear() override { ++clears; }

    std::vector<std::string> loaded;  // the bytes of each file loaded, in order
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
