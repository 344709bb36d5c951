#pragma once
// A file's name relative to a folder, for the File Name insertion.
#include <string>
#include <string_view>

namespace bramble::insertion {

// target as seen from the folder part of base (both "/"-separated; the
// folder part ends at base's last "/"): "../" once for each of base's folder names left
// after their common front, then target's remaining folder names, then its
// file name. Names are compared exactly, as this system's file names are.
// An empty base, or a base or target that is not absolute, gives target
// unchanged; so does an empty target.
std::string MakeRelativePath(std::string_view base, std::string_view target);

}  // namespace bramble::insertion
