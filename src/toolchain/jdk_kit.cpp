/*
 * Finds Java versions and java programs from paths and text. KitVersionFromRelease chains the
 * helpers: the tool's path leads to its kit folder, that folder's release file gives the text, and
 * the text gives the number. ViewerRuntime picks a java path, and ReleaseForRuntime compares two
 * versions already found. A path that cannot be resolved comes back as "" and an unknown version
 * as nullopt, so callers test for those.
 */
#include "toolchain/jdk_kit.hpp"

#include <filesystem>
#include <system_error>

#include "common/file_io.hpp"
#include "common/number_text.hpp"
#include "common/paths.hpp"

namespace bramble::toolchain {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kVersionKey = "JAVA_VERSION=";
// A release file is a few hundred bytes; anything much larger is no kit's.
constexpr size_t kLargestReleaseFile = 64 * 1024;

}  // namespace

std::optional<int> FeatureVersionOf(std::string_view version) {
  size_t used = 0;
  const auto major = LeadingDigits(version, &used);
  if (!major) return std::nullopt;
  // Kits before 9 called themselves 1.x.
  if (*major == 1 && used < version.size() && version[used] == '.') {
    // For "1.8.0_292" the first number is 1 and used is 1, so reading resumes at "8.0_292" and
    // gives 8.
    return LeadingDigits(version.substr(used + 1), &used);
  }
  return major;
}

std::optional<int> ReleaseFileVersion(std::string_view release_file) {
  for (size_t at = release_file.find(kVersionKey); at != std::string_view::npos;
       at = release_file.find(kVersionKey, at + 1)) {
    // Only at a line's start: IMPLEMENTOR_JAVA_VERSION= is another key.
    if (at > 0 && release_file[at - 1] != '\n') continue;
    std::string_view value = release_file.substr(at + kVersionKey.size());
    if (!value.empty() && value.front() == '"') value.remove_prefix(1);
    return FeatureVersionOf(value);
  }
  return std::nullopt;
}

std::string KitFolderOf(const std::string& tool_path) {
  std::error_code error;
  const fs::path real = fs::canonical(tool_path, error);
  if (error) return "";
  const fs::path bin = real.parent_path();
  if (bin.filename() != "bin") return "";
  return bin.parent_path().string();
}

std::optional<int> KitVersionFromRelease(const std::string& tool_path) {
  const std::string kit = KitFolderOf(tool_path);
  if (kit.empty()) return std::nullopt;
  const std::string release = kit + "/release";
  std::error_code error;
  const auto size = fs::file_size(release, error);
  // Checked before the read, so an oversized file is not loaded; a missing release file sets error
  // and ends here too.
  if (error || size > kLargestReleaseFile) return std::nullopt;
  const auto bytes = ReadFileBytes(release);
  if (!bytes) return std::nullopt;
  return ReleaseFileVersion(*bytes);
}

std::string JavaBesideCompiler(const std::string& compiler_path) {
  std::error_code error;
  const fs::path real = fs::canonical(compiler_path, error);
  if (error) return "";
  const std::string java = (real.parent_path() / "java").string();
  return FileExists(java) ? java : "";
}

std::string ViewerRuntime(const std::string& compiler_path, const char* java_home) {
  if (java_home && *java_home) {
    const std::string java = std::string(java_home) + "/bin/java";
    // A java_home without bin/java does not end the search; the compiler's own kit is tried next.
    if (FileExists(java)) return java;
  }
  return JavaBesideCompiler(compiler_path);
}

std::optional<int> ReleaseForRuntime(std::optional<int> compiler_version,
                                     std::optional<int> runtime_version) {
  if (!compiler_version || !runtime_version) return std::nullopt;
  // Compiler 21 with runtime 17 gives 17; runtime 21 or 25 gives nullopt, as a runtime also loads
  // classes built for older versions.
  if (*runtime_version >= *compiler_version) return std::nullopt;
  return runtime_version;
}

}  // namespace bramble::toolchain
