// The whole of a file's bytes, for tests and benchmarks: empty when it cannot
// be read.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora::testing {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace velmora::testing
