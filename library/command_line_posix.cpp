// The command line as POSIX systems give it: already UTF-8 bytes.
#include "command_line.h"

namespace velmora::platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UseUtf8Console() {}

}  // namespace velmora::platform
