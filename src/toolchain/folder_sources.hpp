#pragma once
// The project's neighbours: the other Java sources in the source's folder,
// and whether that folder is a project's own or shared by several.
#include <string>
#include <vector>

namespace bramble::toolchain {

// The full paths of the .java files in the folder of source_path (a full
// path) other than the source itself, sorted by name. Hidden files and
// anything that is no regular file are left out.
std::vector<std::string> OtherSourcesOf(const std::string& source_path);

}  // namespace bramble::toolchain
