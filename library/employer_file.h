// The employers' requisites as the window keeps them for velmora-fill: a UTF-8 text
// file beside the settings, one block per employer, written whenever Tools →
// Employer Requisites saves them.
#pragma once

#include "document_fields.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The file's text: a comment line, then for each employer a line "[title]" and its
// fields as "name=value" (a line break in a value written as \n, a backslash as \\).
std::string EmployersFileText(const std::vector<FieldValues>& employers);

// The employers of such a text; lines that are neither are passed over.
std::vector<FieldValues> ParseEmployersFile(std::string_view text);

// The employer whose name, Kazakh name or BIN is `name` (letter case aside); none
// when no employer or more than one has it.
const FieldValues* FindEmployer(const std::vector<FieldValues>& employers, std::string_view name);

// Where the file is: «Velmora/employers.txt» in the user's configuration folder.
std::filesystem::path EmployersFilePath(const std::filesystem::path& configFolder);

}  // namespace velmora
