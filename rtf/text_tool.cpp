// velmora-rtf-text FILE: prints what the document view would show for FILE as
// UTF-8 text. Exits 1 with the error's message when the file cannot be read.
// Its run on a document is a few milliseconds, so the process's own costs
// count: no iostreams, the file mapped with its pages at once (else one read()
// into uninitialised memory), one write().
#include "plain_text_sink.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The whole file, or false (a folder, a missing file, a read error). `mapped`
// tells whether `data` is a mapping rather than allocated.
bool ReadWhole(const char* path, char*& data, std::size_t& size, bool& mapped) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    mapped = false;
    if (ok && S_ISREG(info.st_mode) && info.st_size > 0) {
#ifdef MAP_POPULATE
        constexpr int kFlags = MAP_PRIVATE | MAP_POPULATE;  // one call instead of a fault per page
#else
        constexpr int kFlags = MAP_PRIVATE;
#endif
        void* view = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, kFlags, fd, 0);
        if (view != MAP_FAILED) {
            ::close(fd);
            data = static_cast<char*>(view);
            size = static_cast<std::size_t>(info.st_size);
            mapped = true;
            return true;
        }
    }
    std::size_t capacity = ok && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 65536;
    data = ok ? static_cast<char*>(std::malloc(capacity)) : nullptr;
    size = 0;
    ok = data != nullptr;
    while (ok) {
        if (size == capacity) {  // the file grew, or its size was not known
            char* bigger = static_cast<char*>(std::realloc(data, capacity * 2));
            if (bigger == nullptr) {
                ok = false;
                break;
            }
            data = bigger;
            capacity *= 2;
        }
        const ssize_t got = ::read(fd, data + size, capacity - size);
        if (got == 0) break;
        if (got < 0) {
            ok = errno == EINTR;
            continue;
        }
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return ok;
}

bool WriteWhole(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: velmora-rtf-text FILE\n", stderr);
        return 2;
    }
#ifdef __GLIBC__
    // Keep large blocks in the heap: a reused block is not faulted in again,
    // while each fresh mapping is, page by page.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
#endif
    char* data = nullptr;
    std::size_t size = 0;
    bool mapped = false;
    if (!ReadWhole(argv[1], data, size, mapped)) {
        std::fprintf(stderr, "Cannot open file %s\n", argv[1]);
        return 1;
    }
    const std::string text = velmora::rtf::DocumentText(std::string_view(data, size));
    if (mapped)
        ::munmap(data, size);
    else
        std::free(data);
    return WriteWhole(text) ? 0 : 1;
}
