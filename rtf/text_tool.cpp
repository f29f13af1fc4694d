// velmora-rtf-text FILE: prints what the document view would show for FILE as
// UTF-8 text. Exits 1 with the error's message when the file cannot be read.
#include "plain_text_sink.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <memory>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: velmora-rtf-text FILE\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    // Read into uninitialised memory: zero-filling a buffer first costs as much
    // as reading a large document.
    std::error_code error;
    std::FILE* file = std::filesystem::is_directory(path, error) ? nullptr : std::fopen(path.c_str(), "rb");
    std::unique_ptr<char[]> buffer;
    std::size_t size = 0;
    bool ok = file != nullptr;
    if (ok && std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        ok = end >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
        if (ok) {
            size = static_cast<std::size_t>(end);
            buffer.reset(new (std::nothrow) char[size > 0 ? size : 1]);
            ok = buffer != nullptr && std::fread(buffer.get(), 1, size, file) == size;
        }
    } else {
        ok = false;
    }
    if (file != nullptr) std::fclose(file);
    if (!ok) {
        std::fprintf(stderr, "Cannot open file %s\n", path.c_str());
        return 1;
    }
    const std::string_view bytes(buffer.get(), size);
    const std::string text = velmora::rtf::DocumentText(bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
