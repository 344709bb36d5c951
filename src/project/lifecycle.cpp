#include "project/lifecycle.hpp"

#include "common/file_io.hpp"
#include "common/page_file.hpp"
#include "common/paths.hpp"
#include "project/write_probe.hpp"

namespace bramble::project {
namespace {

const FileDialogRequest kProjectDialog{"", "Java source code (*.java)|*.java|All files (*.*)|*.*",
                                       "", ""};

// The four page files of a project. The source is read from the project
// path itself, whatever its extension, but always written as ".java".
struct PageFile {
  PageId page;
  const char* extension;
  const char* part;        // in the collected "Cannot open the ... file(s)!"
  const char* one_by_one;  // the message of a command-line start
};
constexpr std::array<PageFile, kTextPageCount> kPageFiles = {{
    {PageId::kSource, ".java", "source code, ", "Cannot open the source code file!"},
    {PageId::kErrors, ".err", "error messages, ", "Cannot open the error messages file!"},
    {PageId::kHtml, ".html", "hypertext markup, ", "Cannot open the hypertext markup file!"},
    {PageId::kLogbook, ".log", "logbook, ", "Cannot open the logbook file!"},
}};

// One page file as read, before anything of the open project changes.
struct PageRead {
  bool found = false;
  DecodedSource file;  // the text, when the page is not filled from the file
  // The file, checked and kept open, when the page holds its bytes as they
  // are: the page is then filled from the file itself, so the file's bytes
  // are never held beside the page's own copy.
  std::optional<PageFileSource> stream;
};

// Reads a page file through and keeps it for the page, or, for a source
// that is decoded from its encoding (chosen, when a person chose one),
// reads it whole and decodes it. A file that cannot be opened is "not
// found"; one that fails while it is read, or does not fit in memory,
// throws with a text that names it.
PageRead ReadPageFile(const std::string& path, PageId page, const TextEncoding* chosen) {
  // A chosen encoding decodes the source whatever its bytes: no pass to
  // learn whether they are UTF-8.
  Utf8Known known = Utf8Known::kUnknown;
  if (page != PageId::kSource || !chosen) {
    // A source that turns out not to be UTF-8 is read again whole to be
    // decoded, so its pass stops at the first byte that tells.
    std::optional<PageFileSource> stream =
        PageFileSource::Open(path, page == PageId::kSource ? PageFileSource::Pass::kUntilNotUtf8
                                                           : PageFileSource::Pass::kWhole);
    if (!stream) return {};
    if (page != PageId::kSource || stream->IsValidUtf8()) {
      PageRead read{true, {}, std::move(stream)};
      read.file.style = read.stream->Style();
      return read;
    }
    known = Utf8Known::kNotUtf8;
  }
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return {};
  try {
    return PageRead{true, DecodeSource(std::move(*bytes), chosen, known), std::nullopt};
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryToOpen(path);
  } catch (const std::length_error&) {
    throw NotEnoughMemoryToOpen(path);
  }
}

// Everything a load puts into the form, read in full first, so a load that
// fails part-way leaves the open project as it was.
struct ProjectRead {
  std::array<PageRead, kTextPageCount> pages;
  ProjectSettingsFile settings;
};

constexpr const char* kSettingsExtension = ".jps";
constexpr const char* kSaveButton = "SaveButton";

// A save that was killed on a file system without unnamed temporaries
// leaves its temporary beside the file; the next open or save clears the
// project's own: its page files and its settings file.
void RemoveProjectTemporaries(const std::string& project_path) {
  for (const PageFile& file : kPageFiles) {
    RemoveStaleTemporaries(ChangeFileExt(project_path, file.extension));
  }
  RemoveStaleTemporaries(ChangeFileExt(project_path, kSettingsExtension));
}

// The settings come first: they may name the source's encoding.
ProjectRead ReadProject(const std::string& project_path, Platform& platform) {
  ProjectRead read;
  read.settings = ReadProjectSettingsFile(ChangeFileExt(project_path, kSettingsExtension));
  const TextEncoding* chosen = EncodingNamed(read.settings.source_encoding);
  if (!chosen) read.settings.source_encoding.clear();
  for (const PageFile& file : kPageFiles) {
    const std::string path =
        file.page == PageId::kSource ? project_path : ChangeFileExt(project_path, file.extension);
    read.pages[PageIndex(file.page)] = ReadPageFile(path, file.page, chosen);
    platform.ProcessMessages();
  }
  return read;
}

}  // namespace

CommandRows Lifecycle::Commands() {
  CommandRows rows = {
      Row("New1", this, &Lifecycle::New1Click),
      Row("Open1", this, &Lifecycle::Open1Click),
      Row("Save1", this, &Lifecycle::Save1Click),
      Row("SaveAs1", this, &Lifecycle::SaveAs1Click),
      Row("ReopenWithEncoding1", this, &Lifecycle::ReopenWithEncoding1Click),
      Row("ConvertToUTF81", this, &Lifecycle::ConvertToUtf81Click),
  };
  static constexpr std::array<std::string_view, kRecentFileCount> kRecentItems = {
      "RecentFile1", "RecentFile2", "RecentFile3", "RecentFile4", "RecentFile5"};
  for (int entry = 1; entry <= kRecentFileCount; ++entry) {
    rows.push_back(Row(kRecentItems[entry - 1], this, &Lifecycle::RecentFileClick, entry));
  }
  return rows;
}

void Lifecycle::Initialize() { modified_ = compiled_ = false; }

void Lifecycle::SetModified(bool reset_compiled) {
  modified_ = true;
  if (reset_compiled) compiled_ = false;
  feedback_.SetStatusText(StatusPanel::kModified, "Modified");
  if (toolbar_.SetButtonEnabled(kSaveButton, true)) feedback_.Notify(bramble::view::kToolbar);
}

void Lifecycle::ClearModified() {
  modified_ = false;
  feedback_.SetStatusText(StatusPanel::kModified, "Unmodified");
  toolbar_.SetButtonEnabled(kSaveButton, false);
  feedback_.Notify(bramble::view::kToolbar);
}

bool Lifecycle::ConfirmSaveChanges(bool raised_by_new) {
  if (!modified_) return true;
  switch (ports_.Boxes().Confirm("You haven't saved your changes to the following project:",
                                 ChangeFileExt(project_path_, ".java"),
                                 "Do you wish to save it now?")) {
    case ConfirmAnswer::kYes:
      SaveProjectFiles();
      if (!raised_by_new) UpdateRecentFiles();
      return true;
    case ConfirmAnswer::kNo:
      return true;
    case ConfirmAnswer::kCancel:
      break;
  }
  return false;
}

void Lifecycle::WritePageFile(PageId page, const std::string& path, Unencodable unencodable) {
  if (page == PageId::kSource) return WriteSourceFile(path, unencodable);
  const int index = static_cast<int>(page);
  // The page goes to disk converted on the way, without a copy in memory.
  const std::string_view text = pages_.Page(page).TextView();
  const LineBreak style = line_break_[index];
  WriteFileAtomic(path, [&](ByteSink& sink) { WritePageText(text, style, sink); });
}

bool Lifecycle::LoadPageFile(PageId page, const std::string& path) {
  // The source is read as an open reads it: in the encoding the person
  // chose, else in the one told from all of its bytes.
  if (page == PageId::kSource) {
    PageRead read = ReadPageFile(path, page, EncodingNamed(chosen_encoding_));
    if (read.found) TakeSource(read.file, read.stream ? &*read.stream : nullptr);
    return read.found;
  }
  const std::optional<LineBreak> style = LoadFileIntoPage(path, pages_.Page(page));
  if (style) line_break_[PageIndex(page)] = *style;
  return style.has_value();
}

void Lifecycle::WritePageFiles() {
  RemoveProjectTemporaries(project_path_);
  for (const PageFile& file : kPageFiles) {
    WritePageFile(file.page, ChangeFileExt(project_path_, file.extension));
    ports_.Host().ProcessMessages();
  }
}

void Lifecycle::SaveProjectFiles() {
  WritePageFiles();
  settings_.WriteProjectSettings(ChangeFileExt(project_path_, kSettingsExtension),
                                 chosen_encoding_);
}

void Lifecycle::LoadProject(const std::string& path, Reporting reporting) {
  const std::string full_path = ExpandFileName(path, ports_.Host().CurrentFolder());
  ProjectRead read = ReadProject(full_path, ports_.Host());

  project_path_ = full_path;
  ShowTitle(ExtractFileName(project_path_));
  // A folder that cannot be made current ends the load here: the title
  // names the new project, the pages still hold the old one.
  ports_.Host().SetCurrentFolder(ExtractFilePath(project_path_));
  RemoveProjectTemporaries(project_path_);
  ports_.Host().ProcessMessages();

  std::string missing;
  chosen_encoding_ = read.settings.source_encoding;
  for (const PageFile& file : kPageFiles) {
    PageRead& page = read.pages[PageIndex(file.page)];
    if (file.page == PageId::kSource) {
      TakeSource(page.file, page.stream ? &*page.stream : nullptr);
    } else {
      line_break_[PageIndex(file.page)] = page.file.style;
      if (page.stream) {
        page.stream->LoadInto(pages_.Page(file.page));
      } else {
        pages_.Page(file.page).Load("");
      }
    }
    if (!page.found) {
      if (reporting == Reporting::kOneByOne) ports_.Boxes().Info(file.one_by_one);
      missing += file.part;
    }
    ports_.Host().ProcessMessages();
  }
  project_.SourceTextLoaded();
  if (reporting == Reporting::kCollected && !missing.empty()) {
    missing.resize(missing.size() - 2);  // the last ", "
    ports_.Boxes().Info("Cannot open the " + missing + " file(s)!");
  }
  settings_.ApplyProjectSettingsFile(read.settings);

  UpdateRecentFiles();
  ClearModified();
  feedback_.CaretMoved();
  // A person can type at once into the freshly loaded source.
  if (pages_.ActivePage() == PageId::kSource) pages_.Page(PageId::kSource).SetFocus();
}

void Lifecycle::OpenCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return;
  std::string joined;
  for (const auto& arg : args) joined += arg + " ";
  LoadProject(ExpandFileName(joined, ports_.Host().CurrentFolder()), Reporting::kOneByOne);
}

void Lifecycle::LoadRecentFiles() {
  recent_.Load(ports_.SettingsFile());
  recent_.ShowIn(menus_);
}

void Lifecycle::StoreRecentFiles() { recent_.Store(ports_.SettingsFile()); }

void Lifecycle::UpdateRecentFiles() {
  const std::string path = ExpandFileName(project_path_, ports_.Host().CurrentFolder());
  // The list lives in the settings file, so a name it cannot hold stays
  // off the list, and the list as it was stays.
  if (const auto refusal = NameRefusal(path, "The project's name")) {
    if (path != unlisted_path_)
      ports_.Boxes().Info(*refusal + " It is not added to the recent files.");
    unlisted_path_ = path;
    return;
  }
  if (!recent_.Push(path)) return;
  recent_.ShowIn(menus_);
  feedback_.Notify(bramble::view::kMenus);
}

void Lifecycle::New1Click() {
  if (!ConfirmSaveChanges(/*raised_by_new=*/true)) return;
  const auto name =
      ports_.Boxes().InputQuery("Project Name", "Please enter the projects name:", "NoName");
  if (!name) return;
  project_path_ = *name + ".java";
  source_encoding_ = nullptr;
  source_latin1_ = false;
  chosen_encoding_.clear();
  ShowTitle(project_path_);
  for (const PageFile& file : kPageFiles) {
    line_break_[static_cast<int>(file.page)] = LineBreak::kLf;
    pages_.Page(file.page).Load("");
  }
  project_.SourceTextLoaded();
  settings_.ResetProjectSettings();
  ClearModified();
  feedback_.CaretMoved();
}

void Lifecycle::Open1Click() {
  if (!ConfirmSaveChanges()) return;
  FileDialogRequest request = kProjectDialog;
  request.initial_path = project_path_;
  const auto chosen = ports_.Boxes().OpenFile(request);
  if (chosen) LoadProject(*chosen, Reporting::kCollected);
}

void Lifecycle::RecentFileClick(int entry) {
  const std::string path = RecentFile(entry);
  if (path.empty() || !ConfirmSaveChanges()) return;
  LoadProject(path, Reporting::kCollected);
}

void Lifecycle::Save1Click() {
  if (!IsWriteProtected(project_path_, ports_.Host(), ports_.Boxes())) SaveUnderProjectPath();
}

void Lifecycle::SaveUnderProjectPath() {
  ShowTitle(ExtractFileName(project_path_));
  WritePageFiles();
  // The pages are safe on disk at this point, so the project counts as
  // saved even when its settings file could not be written; that failure
  // still reaches the error box.
  try {
    settings_.WriteProjectSettings(ChangeFileExt(project_path_, kSettingsExtension),
                                   chosen_encoding_);
  } catch (...) {
    UpdateRecentFiles();
    ClearModified();
    throw;
  }
  UpdateRecentFiles();
  ClearModified();
}

void Lifecycle::SaveAs1Click() {
  const std::string remembered = project_path_;
  FileDialogRequest request = kProjectDialog;
  request.initial_path = project_path_;
  if (const auto chosen = ports_.Boxes().SaveFile(request)) {
    project_path_ = *chosen;
    if (!IsWriteProtected(project_path_, ports_.Host(), ports_.Boxes())) {
      project_path_ = ChangeFileExt(project_path_, ".java");
      SaveUnderProjectPath();
    }
  }
  if (project_path_ != remembered) pages_.PageControlChange(PageId::kHtml);
}

std::string_view Lifecycle::SourceJavaEncoding() const {
  return source_encoding_ ? source_encoding_->java_name : "";
}

std::string_view Lifecycle::SourceEncodingName() const {
  return EncodingShownName(source_encoding_, source_latin1_);
}

void Lifecycle::ShowTitle(std::string name) {
  title_name_ = std::move(name);
  ShowTitle();
}

void Lifecycle::ShowTitle() {
  std::string title = title_name_;
  if (const std::string_view name = SourceEncodingName(); !name.empty()) {
    title += " [" + std::string(name) + "]";
  }
  feedback_.ShowProjectName(title);
}

void Lifecycle::TakeSource(DecodedSource& source, PageFileSource* stream) {
  source_encoding_ = source.encoding;
  // A choice the file no longer fits was not used, and is not kept.
  if (!source_encoding_ || source_encoding_->shown_name != chosen_encoding_) {
    chosen_encoding_.clear();
  }
  source_latin1_ = source.latin1;
  line_break_[PageIndex(PageId::kSource)] = source.style;
  if (stream) {
    stream->LoadInto(pages_.Page(PageId::kSource));
  } else {
    LoadTextIntoPage(source.text, pages_.Page(PageId::kSource));
    source.text = std::string();  // the page holds it now
  }
  ShowTitle();
}

void Lifecycle::WriteSourceFile(const std::string& path, Unencodable unencodable) {
  const std::string_view text = pages_.Page(PageId::kSource).TextView();
  const LineBreak style = line_break_[PageIndex(PageId::kSource)];
  try {
    // A character the encoding cannot hold stops the write before the old
    // file is touched.
    WriteFileAtomic(path,
                    [&](ByteSink& sink) { WriteSourceText(text, style, source_encoding_, sink); });
    return;
  } catch (const CannotEncode& refused) {
    if (unencodable == Unencodable::kWriteUtf8) {
      WriteFileAtomic(path, [&](ByteSink& sink) { WriteSourceText(text, style, nullptr, sink); });
      return;
    }
    const std::string character = refused.what();
    if (!ports_.Boxes().Warning(
            "Line " + std::to_string(LineOfCharacter(text, character)) +
            " of the source code holds \"" + character + "\", which " +
            std::string(source_encoding_->shown_name) +
            " cannot hold.\nChoose OK to save the source as UTF-8 from now on, or Cancel to "
            "leave the file as it is.")) {
      throw BrambleError("The source code was not saved");
    }
  }
  ConvertToUtf81Click();
  WriteFileAtomic(path, [&](ByteSink& sink) { WriteSourceText(text, style, nullptr, sink); });
}

void Lifecycle::ConvertToUtf81Click() {
  if (!source_encoding_ && !source_latin1_) return;
  // Bytes kept as Latin-1 become the characters they are shown as.
  if (source_latin1_) {
    TextPage& page = pages_.Page(PageId::kSource);
    std::optional<std::string> text = DecodeText(*EncodingNamed("ISO-8859-1"), page.TextView());
    page.Load(*text);
    project_.SourceTextLoaded();
  }
  source_encoding_ = nullptr;
  source_latin1_ = false;
  chosen_encoding_.clear();
  ShowTitle();
  SetModified(false);
}

void Lifecycle::ReopenWithEncoding1Click() {
  // As the other reloads: unsaved changes are asked about first.
  if (!ConfirmSaveChanges()) return;
  EncodingChoiceRequest request;
  for (const TextEncoding& encoding : TextEncodings()) {
    request.names.emplace_back(encoding.shown_name);
  }
  request.current = SourceEncodingName();
  const std::optional<std::string> chosen = ports_.CommandForms().Show(std::move(request));
  if (!chosen) return;
  const TextEncoding* encoding = EncodingNamed(*chosen);
  if (!encoding) throw std::logic_error("No encoding is named " + *chosen);
  std::optional<std::string> bytes = ReadFileBytes(project_path_);
  if (!bytes) throw CannotOpenFile(project_path_);
  // A choice is taken only where the bytes come back from it exactly:
  // reading the file in an encoding it is not in would lose bytes at the
  // next save. The page stays as it was then.
  DecodedSource source = DecodeSource(std::move(*bytes), encoding);
  if (source.encoding != encoding) {
    throw BrambleError("The source code file is not written in " + *chosen +
                       "; read so, some of its bytes would be lost");
  }
  chosen_encoding_ = encoding->shown_name;
  TakeSource(source);
  project_.SourceTextLoaded();
  // The choice is kept at once, so the next open reads the file the same way.
  settings_.WriteProjectSettings(ChangeFileExt(project_path_, kSettingsExtension),
                                 chosen_encoding_);
  // As after Restore: what the person did not save was given up above.
  ClearModified();
  feedback_.CaretMoved();
}

}  // namespace bramble::project
