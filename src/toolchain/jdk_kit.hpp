#pragma once
// Which Java kit a tool belongs to, and the runtime the applet viewer will
// run on. Compiler and viewer should be one kit: classes a newer compiler
// writes cannot be loaded by an older runtime.
#include <optional>
#include <string>
#include <string_view>

namespace bramble::toolchain {

// The feature version in a kit's version text: "17.0.15" is 17, "25" is 25,
// "26-ea" is 26, the old scheme "1.8.0_292" is 8. nullopt for no version.
std::optional<int> FeatureVersionOf(std::string_view version);

// The JAVA_VERSION="..." line of a kit's release file, as a feature
// version; nullopt when the text holds none.
std::optional<int> ReleaseFileVersion(std::string_view release_file);

// The kit folder of a tool: the folder above the bin folder that holds the
// tool once links are followed (/usr/bin/javac is a link into the kit).
// "" when the tool cannot be resolved.
std::string KitFolderOf(const std::string& tool_path);

// The kit's version from its release file, read without starting a JVM;
// nullopt when the kit has no readable release file.
std::optional<int> KitVersionFromRelease(const std::string& tool_path);

// The java program of the compiler's own kit (beside the compiler once
// links are followed); "" when there is none.
std::string JavaBesideCompiler(const std::string& compiler_path);

// The java the bundled viewer will run on: $JAVA_HOME/bin/java when
// java_home is set and that program exists (the person's choice wins),
// else the java beside the compiler; "" when neither is known.
std::string ViewerRuntime(const std::string& compiler_path, const char* java_home);

// The --release a compile needs so that the viewer's runtime can load its
// classes: the runtime's version when it is older than the compiler's;
// nullopt when no option is needed or either version is unknown.
std::optional<int> ReleaseForRuntime(std::optional<int> compiler_version,
                                     std::optional<int> runtime_version);

}  // namespace bramble::toolchain
