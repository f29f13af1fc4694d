// velmora-rtf-text FILE: prints what the document view would show for FILE as
// UTF-8 text. Exits 1 with the error's message when the file cannot be read.
#include "plain_text_sink.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: velmora-rtf-text FILE\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    if (file) {
        file.seekg(0, std::ios::end);
        const std::streamoff size = file.tellg();
        file.seekg(0, std::ios::beg);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            file.read(bytes.data(), size);
        }
    }
    if (!file) {
        std::fprintf(stderr, "Cannot open file %s\n", path.c_str());
        return 1;
    }
    const std::string text = velmora::rtf::DocumentText(bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
