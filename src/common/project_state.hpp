#pragma once
// A role of the main form: the open project's shared state and its files,
// for the modules that save, build, run, back up or move them. The project
// lifecycle owns the state behind it.
#include <string>
#include <string_view>

#include "common/pages.hpp"

namespace bramble {

// What a write of the source does with a character its encoding cannot
// hold.
enum class Unencodable {
  // A write the person asked for (Save, a compile, an export): a box offers
  // to convert the project to UTF-8, or to write nothing.
  kAskToConvert,
  // A copy nobody asked for just now (the timed backup): written as UTF-8,
  // so nothing is lost, without a box and without changing the project.
  kWriteUtf8,
};

class ProjectState {
 public:
  // Marks the project modified; reset_compiled also clears Compiled.
  virtual void SetModified(bool reset_compiled) = 0;
  virtual void ClearModified() = 0;
  // The write-protection probe for path's folder: false when the folder can
  // be written, true when the person gave up.
  virtual bool IsWriteProtected(const std::string& path) = 0;
  // The unsaved-changes prompt (a Yes saves and updates the recent-file
  // list): true to go on, false when the person cancelled. A form that
  // keeps no project has nothing to ask about.
  virtual bool ConfirmSaveChanges() { return true; }
  // The source's path: "NoName.java" at start, a bare name after New, a
  // full path otherwise.
  virtual const std::string& ProjectPath() const = 0;
  // Writes a text page to path as Save writes it: the line breaks its file
  // had, all-or-nothing. Throws CannotCreateFile.
  virtual void WriteProjectPage(PageId page, const std::string& path, Unencodable unencodable) = 0;
  // Replaces a text page by a file as a project load does (line breaks to
  // CR LF, the file's style kept for the next save), reading it in pieces.
  // false when path names no regular file; the page is then unchanged.
  virtual bool LoadProjectPage(PageId page, const std::string& path) = 0;
  virtual bool Compiled() const = 0;
  // The encoding javac reads the source in, by its Java name, when the
  // source page was decoded from one; "" when the page holds its file's own
  // bytes.
  virtual std::string_view SourceJavaEncoding() const { return ""; }
  // The program replaced the whole Source Code text (a project opened,
  // created, restored or imported): the modules that keep something per
  // source line start again from the new text.
  virtual void SourceTextLoaded() = 0;

 protected:
  ~ProjectState() = default;
};

}  // namespace bramble
