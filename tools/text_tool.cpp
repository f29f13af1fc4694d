// velmora-rtf-text FILE: prints what the document view would show for FILE as
// UTF-8 text; "-" reads standard input. Reads regular files only (a pipe with no
// writer or a device would block or never end) and at most kMaxInput bytes, so
// the text of any input fits in memory. Exits 1 with a message when the input
// cannot be read or the text cannot be written, 2 on wrong usage.
// Its run on a document is a few milliseconds, so the process's own costs
// count: no iostreams, the file mapped with its pages at once (else one read()
// into uninitialised memory), one write().
#include "plain_text_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <sys/mman.h>
#endif
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The largest shipped template is under 1 MB; a gibibyte is beyond any real
// document and still within what the reader's output costs in memory.
constexpr std::size_t kMaxInput = std::size_t{1} << 30;

struct Input {
    char* data = nullptr;
    std::size_t size = 0;
    bool mapped = false;  // `data` is a mapping rather than allocated
};

// What went wrong, for the message; none on success.
enum class ReadFailure { None, Open, NotRegular, TooLarge, Read };

// Reads what `fd` gives up to kMaxInput bytes into allocated memory.
ReadFailure ReadStream(int fd, std::size_t sizeHint, Input& input) {
    // One byte beyond the limit tells a too large input from one just at it.
    constexpr std::size_t kMostHeld = kMaxInput + 1;
    std::size_t capacity = sizeHint > 0 ? std::min(sizeHint + 1, kMostHeld) : 65536;
    input.data = static_cast<char*>(std::malloc(capacity));
    input.size = 0;
    if (input.data == nullptr) return ReadFailure::Read;
    for (;;) {
        if (input.size == capacity) {  // the file grew, or its size was not known
            if (capacity == kMostHeld) return ReadFailure::TooLarge;
            const std::size_t larger = std::min(capacity * 2, kMostHeld);
            char* bigger = static_cast<char*>(std::realloc(input.data, larger));
            if (bigger == nullptr) return ReadFailure::Read;
            input.data = bigger;
            capacity = larger;
        }
        const ssize_t got = ::read(fd, input.data + input.size, capacity - input.size);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return ReadFailure::Read;
        }
        input.size += static_cast<std::size_t>(got);
    }
    return input.size > kMaxInput ? ReadFailure::TooLarge : ReadFailure::None;
}

// The whole of a regular file, mapped where it can be.
ReadFailure ReadRegular(int fd, const struct stat& info, Input& input) {
    if (static_cast<std::uint64_t>(info.st_size) > kMaxInput) return ReadFailure::TooLarge;
#ifndef _WIN32
    if (info.st_size > 0) {
#ifdef MAP_POPULATE
        constexpr int kFlags = MAP_PRIVATE | MAP_POPULATE;  // one call instead of a fault per page
#else
        constexpr int kFlags = MAP_PRIVATE;
#endif
        void* view = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, kFlags, fd, 0);
        if (view != MAP_FAILED) {
            input.data = static_cast<char*>(view);
            input.size = static_cast<std::size_t>(info.st_size);
            input.mapped = true;
            return ReadFailure::None;
        }
    }
#endif
    return ReadStream(fd, static_cast<std::size_t>(info.st_size), input);
}

ReadFailure ReadInput(const char* path, Input& input) {
    if (std::strcmp(path, "-") == 0) {
        struct stat info {};
        if (::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode))
            return ReadRegular(STDIN_FILENO, info, input);
        return ReadStream(STDIN_FILENO, 0, input);  // a pipe or a terminal, read to its end
    }
#ifdef _WIN32
    const int fd = ::open(path, O_RDONLY | O_BINARY);  // no newline translation
#else
    // Without blocking: opening a pipe nobody writes to would wait for ever.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
#endif
    if (fd < 0) return ReadFailure::Open;
    struct stat info {};
    ReadFailure failure = ReadFailure::Open;
    if (::fstat(fd, &info) != 0)
        failure = ReadFailure::Open;
    else if (!S_ISREG(info.st_mode))
        failure = ReadFailure::NotRegular;
    else
        failure = ReadRegular(fd, info, input);
    ::close(fd);
    return failure;
}

void FreeInput(Input& input) {
#ifndef _WIN32
    if (input.mapped)
        ::munmap(input.data, input.size);
    else
#endif
        std::free(input.data);
    input = {};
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
        std::fputs("usage: velmora-rtf-text FILE   (FILE \"-\" reads standard input)\n", stderr);
        return 2;
    }
#ifdef _WIN32
    // Byte for byte as on Linux: text mode would turn each "\n" into "\r\n".
    _setmode(STDIN_FILENO, _O_BINARY);
    _setmode(STDOUT_FILENO, _O_BINARY);
#else
    // A closed pipe is reported as a failed write below, not by a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef __GLIBC__
    // Keep large blocks in the heap: a reused block is not faulted in again,
    // while each fresh mapping is, page by page.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
#endif
    const char* path = argv[1];
    const char* shown = std::strcmp(path, "-") == 0 ? "standard input" : path;
    Input input;
    const ReadFailure failure = ReadInput(path, input);
    const int readError = errno;
    switch (failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::Open:
        std::fprintf(stderr, "Cannot open file %s: %s\n", path, std::strerror(readError));
        break;
    case ReadFailure::NotRegular:
        std::fprintf(stderr, "Cannot open file %s: not a regular file\n", path);
        break;
    case ReadFailure::TooLarge:
        std::fprintf(stderr, "Cannot read %s: larger than 1 GiB, the most this tool reads\n", shown);
        break;
    case ReadFailure::Read:
        std::fprintf(stderr, "Cannot read %s: %s\n", shown, std::strerror(readError));
        break;
    }
    if (failure != ReadFailure::None) {
        FreeInput(input);
        return 1;
    }
    const std::string text = velmora::rtf::DocumentText(std::string_view(input.data, input.size));
    FreeInput(input);
    if (!WriteWhole(text)) {
        std::fprintf(stderr, "Cannot write the text to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
