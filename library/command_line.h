// A command-line tool's arguments and console as UTF-8 on every system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// The arguments after the program's name, as UTF-8. On Windows they are read from
// the wide command line: the narrow argv holds only what the code page can spell,
// so Cyrillic and Kazakh names arrive as «?».
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes the console show UTF-8 output as text (Windows); nothing elsewhere.
void UseUtf8Console();

}  // namespace velmora::platform
