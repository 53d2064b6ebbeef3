/*
 * Represents files, directories and drives as elements, with the path in file_name_ and the last
 * known directory entry in info_. Name, time and attribute setters act on the disk, except while a
 * model is loading, when stored values must not alter files. ReadTree builds the children of a
 * directory recursively, within the limit that the current thread has set, and a drive reads its
 * root through it when activated. The file models and file based entities further down work on a
 * file name alone and have no tree.
 */
#include "model/files/file_elements.h"

#include "model/core/class_registry.h"
#include "model/core/model_loading.h"
#include "model/text/path_helpers.h"
#include "platform/files/drives.h"
#include "platform/files/ini_file.h"
#include "platform/files/paths.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFileElement, "E_files")
ULMAR_DEFINE_CLASS(TTextFileElement, "E_files")
ULMAR_DEFINE_CLASS(TSourceUnitElement, "E_files")
ULMAR_DEFINE_CLASS(TDirectoryElement, "E_files")
ULMAR_DEFINE_CLASS(TLogicalDriveElement, "E_files")
ULMAR_DEFINE_CLASS(TLocalComputerElement, "E_files")
ULMAR_DEFINE_CLASS(TFileModel, "E_files")
ULMAR_DEFINE_CLASS(TFilePathModel, "E_files")
ULMAR_DEFINE_CLASS(TFileBasedEntity, "E_files")
ULMAR_DEFINE_CLASS(TSourceUnits, "E_files")

// ---- TFileElement ----

void TFileElement::DescribeProperties(PropertyBuilder<TFileElement>& b) {
  // The name of a file element is the file's: setting it renames the file.
  b.Override()
      .String("Name", &TFileElement::GetName, &TFileElement::SetName)
      .StoredIf(&TFileElement::StoreName)
      .ActsOnFiles();
  // Not marked StoredNever: the path belongs to the stored model, while the values marked so below
  // are taken from the path, the disk or info_.
  b.String("FileName", &TFileElement::GetFileName, &TFileElement::SetFileName);
  b.Boolean("Exists", &TFileElement::GetExists, nullptr).StoredNever();
  b.String("UpperName", &TFileElement::GetUpperName, nullptr).StoredNever();
  b.String("UpperExt", &TFileElement::GetUpperExt, nullptr).StoredNever();
  b.String("FilePath", &TFileElement::GetFilePath, nullptr).StoredNever();
  b.String("FileExt", &TFileElement::GetFileExt, &TFileElement::SetFileExt).StoredNever();
  b.Boolean("ReadInfo", nullptr, &TFileElement::SetReadInfo).Command();
  b.Integer("FileSize", &TFileElement::GetFileSize, nullptr).StoredNever();
  b.Float<double>("FileTime", &TFileElement::GetFileTime, &TFileElement::SetFileTime)
      .TypeName("TDateTime")
      .StoredNever()
      .ActsOnFiles();
  b.String("FileTimeString", &TFileElement::GetFileTimeString, &TFileElement::SetFileTimeString)
      .StoredNever()
      .ActsOnFiles();
  b.Integer("Attributes", &TFileElement::GetAttributes, &TFileElement::SetAttributes)
      .StoredNever()
      .ActsOnFiles();
  // Makes one property per attribute bit. The mask is captured by value because the accessors run
  // after this function has returned.
  auto bit = [&b](const char* name, int32_t mask, bool writable) {
    auto get = [mask](TFileElement& e) { return e.AttrBit(mask); };
    if (writable) {
      b.Boolean(name, get, [mask](TFileElement& e, bool on) { e.SetAttrBit(mask, on); })
          .StoredNever()
          .ActsOnFiles();
    } else {
      b.Boolean(name, get, nullptr).StoredNever();
    }
  };
  bit("AttrReadOnly", faReadOnly, true);
  bit("AttrHidden", faHidden, true);
  bit("AttrSysFile", faSysFile, true);
  bit("AttrArchive", faArchive, true);
  // These two get no setter, so they can be read but not switched one by one.
  bit("AttrVolumeID", faVolumeID, false);
  bit("AttrDirectory", faDirectory, false);
}

bool TFileElement::GetExists() { return FileExists(file_name_); }

void TFileElement::SetFileName(const std::string& file_name) {
  // Only points the element at another path. Nothing is renamed, and info_ keeps its former values
  // until it is read or set again.
  file_name_ = file_name;
  NameChanged();
}

std::string TFileElement::GetName() const {
  const std::string name = ExtractFileName(file_name_);
  // A path that ends in a separator has no file part, so the entity's own name is used instead.
  return name.empty() ? TNameEntity::GetName() : name;
}

void TFileElement::SetName(const std::string& name) {
  if (ModelLoading() || file_name_.empty() || name.empty()) return;
  // A name is one component; anything else would move the file elsewhere.
  if (name.find_first_of("\\/:") != std::string::npos || name == "." || name == "..") return;
  const std::string renamed = ExtractFilePath(file_name_) + name;
  // The path, info_ and the name follow only after the disk has accepted the new name; a refused
  // rename leaves the element as it was.
  if (!RenameFile(file_name_, renamed)) return;
  file_name_ = renamed;
  info_.Name = name;
  NameChanged();
}

void TFileElement::Load(TReader& reader, TEntity* table) {
  // While this lives, SetName does nothing, the time and attribute setters fill info_ only, and a
  // directory takes its path without reading the disk.
  TModelLoadingScope loading;
  TOwnerEntity::Load(reader, table);
}

std::string TFileElement::GetUpperName() const {
  return AnsiUpperCase(ExtractFileName(file_name_));
}
std::string TFileElement::GetUpperExt() const { return AnsiUpperCase(GetFileExt()); }
std::string TFileElement::GetFilePath() const { return ExtractFilePath(file_name_); }

std::string TFileElement::GetFileExt() const {
  const std::string ext = ExtractFileExt(file_name_);
  // The extension is given without its dot, .TXT as TXT. The empty case is kept apart because
  // substr(1) throws on an empty string.
  return ext.empty() ? ext : ext.substr(1);
}

void TFileElement::SetFileExt(const std::string& extension) {
  std::string ext = extension;
  // TXT and .TXT mean the same, and an empty text removes the extension. Only the path held here
  // changes; unlike SetName, this renames no file.
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  file_name_ = ChangeFileExt(file_name_, ext.empty() ? "" : "." + ext);
  NameChanged();
}

void TFileElement::SetReadInfo(bool read) {
  if (!read) return;
  TSearchRec entry;
  // When no entry is found, info_ keeps what it had.
  if (FindEntry(file_name_, entry)) {
    info_.Time = entry.Time;
    info_.Size = entry.Size;
    info_.Attr = entry.Attr;
    info_.Name = entry.Name;
    info_.IsLink = entry.IsLink;
  }
}

TDateTime TFileElement::GetFileTime() const {
  TDateTime time = 0;
  // A stored time that cannot be converted reads as 0 instead of raising.
  return TryFileDateToDateTime(info_.Time, time) ? time : 0;
}

void TFileElement::SetFileTime(TDateTime time) {
  info_.Time = DateTimeToFileDate(time);
  if (!ModelLoading()) FileSetDate(file_name_, info_.Time);  // failures are silent
}

std::string TFileElement::GetFileTimeString() const { return DateTimeToStr(GetFileTime()); }

void TFileElement::SetFileTimeString(const std::string& text) { SetFileTime(StrToDateTime(text)); }

void TFileElement::SetAttributes(int32_t attributes) {
  // info_ takes the value whatever the disk call returns; ReadInfo fetches what the disk really
  // holds.
  info_.Attr = attributes;
  if (!ModelLoading()) FileSetAttr(file_name_, attributes);
}

void TFileElement::SetAttrBit(int32_t bit, bool on) {
  // The whole attribute word is written, built from info_, so info_ must have been filled before
  // or the other bits are written as it happens to hold them. With 0x21 in info_, switching 0x01
  // off writes 0x20.
  SetAttributes(on ? (info_.Attr | bit) : (info_.Attr & ~bit));
}

// ---- TSourceUnitElement ----

void TSourceUnitElement::DescribeProperties(PropertyBuilder<TSourceUnitElement>& b) {
  auto key = [&b](const char* name, bool stored) {
    // The getter keeps the bare pointer, so the names passed in must outlive it, as string
    // literals do. Values written to these properties are accepted and dropped, since each read
    // goes to the file.
    auto get = [name](TSourceUnitElement& e) { return e.UnitKey(name); };
    auto ignore = [](TSourceUnitElement&, const std::string&) {};
    b.String(name, get, ignore);
    if (!stored) b.StoredNever();
  };
  key("Description", true);
  key("Version", true);
  key("Admin", false);
  key("TechTopic", false);
  key("Topic", false);
}

std::string TSourceUnitElement::UnitKey(const char* key) const {
  // The source file itself is opened as an ini file on each call and nothing is cached, so edits
  // show at once. A path with no counterpart on the host gives an empty text.
  const auto host = ToHostPath(file_name_);
  if (!host) return "";
  return TIniFile(*host).ReadString("Unit_Description", key, "");
}

// ---- TDirectoryElement ----

void TDirectoryElement::DescribeProperties(PropertyBuilder<TDirectoryElement>& b) {
  b.Boolean("DirOnly", &TDirectoryElement::DirOnly, &TDirectoryElement::DirOnly);
}

bool TDirectoryElement::GetExists() { return DirectoryExists(file_name_); }

void TDirectoryElement::SetFileName(const std::string& file_name) {
  // Inside another directory element the path is set by the owner's ReadTree, which writes
  // file_name_ directly and does not come through here.
  if (FindOwnerClass(TDirectoryElement::StaticClass())) return;
  // Compared without regard to case; giving the present path again does not read the tree anew.
  if (AnsiUpperCase(file_name) == AnsiUpperCase(file_name_)) return;
  if (ModelLoading()) {
    file_name_ = file_name;  // the children come from the model
    NameChanged();
    return;
  }
  ReadTree(file_name, 0);
}

namespace {
// The innermost limit of this thread; null means that reading is unlimited.
thread_local TDirectoryReadLimit* read_limit = nullptr;
}  // namespace

TDirectoryReadLimit::TDirectoryReadLimit(int64_t entries) : left_(entries), outer_(read_limit) {
  // Limits nest: the newest one counts alone, and entries read under it are not charged to the
  // outer one. They must end in reverse order on the thread that made them, as the destructor puts
  // the outer one back.
  read_limit = this;
}

TDirectoryReadLimit::~TDirectoryReadLimit() { read_limit = outer_; }

void TDirectoryElement::ReadTree(const std::string& path, int depth) {
  file_name_ = path;
  NameChanged();
  // The former children go before new ones are added, so reading again replaces the tree instead
  // of doubling it.
  FreeAll();
  const std::string dir = CheckBackSlash(path);
  for (const TSearchRec& entry : FindFiles(dir + "*.*", DirOnly ? faDirectory : faAnyFile)) {
    // The entries . and .. would lead the recursion back into this directory or up to its parent.
    if (entry.Name == "." || entry.Name == ".." || (entry.Attr & faVolumeID)) continue;
    if (TDirectoryReadLimit* limit = read_limit) {
      // The count is shared by all levels of the recursion, so once it is used up each level stops
      // at its next entry, keeping the children added so far. With a limit of 2, a directory of
      // exactly two files is complete and reached_ is not set; a third entry sets it.
      if (limit->left_ <= 0) {
        limit->reached_ = true;
        return;
      }
      --limit->left_;
    }
    const std::string child_path = dir + entry.Name;
    TFileElement* child = nullptr;
    if (entry.Attr & faDirectory) {
      auto* sub = New<TDirectoryElement>();
      // Handed down before the recursion, so that the whole tree follows the setting of its root.
      sub->DirOnly = DirOnly;
      sub->SetInfo(entry);
      // A link may point back to a directory above it, so it is not followed. The depth bounds the
      // recursion: if MaxDirectoryDepth were 3, depths 0, 1 and 2 would be read and directories at
      // depth 3 only listed.
      if (entry.IsLink || depth + 1 >= MaxDirectoryDepth) {
        // Written directly because SetFileName would read the directory: it has no owner yet.
        sub->file_name_ = child_path;  // listed, not entered
      } else {
        sub->ReadTree(child_path, depth + 1);
      }
      child = sub;
    } else if (!DirOnly) {
      if (ExtractFileExt(entry.Name) == ".PAS") {
        child = New<TSourceUnitElement>();
      } else {
        child = New<TFileElement>();
        child->SetInfo(entry);
      }
      child->SetFileName(child_path);
    }
    // Still null for a file that came through although DirOnly is set. A subdirectory is added
    // only after its own tree has been read.
    if (child) AddElement(child);
  }
}

// ---- TLogicalDriveElement ----

void TLogicalDriveElement::DescribeProperties(PropertyBuilder<TLogicalDriveElement>& b) {
  // A drive's name is its own: setting it renames nothing on disk.
  b.Override()
      .String("Name", &TLogicalDriveElement::GetName, &TLogicalDriveElement::SetName)
      .StoredIf(&TLogicalDriveElement::StoreName);
  b.Boolean("Active", nullptr, &TLogicalDriveElement::SetActive).Command();
  b.String("RootName", &TLogicalDriveElement::RootName, &TLogicalDriveElement::RootName);
  b.Enum<TDriveType>("DriveType", &TLogicalDriveElement::GetDriveType, nullptr).StoredNever();
  b.String("DriveTypeString", &TLogicalDriveElement::GetDriveTypeString, nullptr).StoredNever();
}

TDriveType TLogicalDriveElement::GetDriveType() const {
  // Only the first character of RootName counts. The qualified name is needed because the member
  // function hides the free one.
  return ::ulmar::GetDriveType(RootName.substr(0, 1) + ":\\");
}

std::string TLogicalDriveElement::GetDriveTypeString() const {
  switch (GetDriveType()) {
    case dtUnknown: return "UnKnown";
    case dtDontExists: return "not found ";
    case dtRemovable: {
      // Removable drives are told apart by letter alone, in either case; the blank avoids reading
      // the first character of an empty RootName.
      const char letter = RootName.empty() ? ' ' : AnsiUpperChar(RootName[0]);
      return letter == 'A' || letter == 'B' ? "Floppy disk" : "Removable disk";
    }
    case dtHardDisk: return "HD";
    case dtNetwork: return "REMOTE disk";
    case dtCDROM: return "CDROM";
    case dtRAM: return "RAM Disk";
  }
  return "";
}

void TLogicalDriveElement::SetActive(bool active) {
  // Activating an active drive reads nothing; to refresh the tree, switch it off and on again.
  if (active == active_) return;
  active_ = active;
  if (!active) {
    FreeAll();
    return;
  }
  const std::string root = RootName.substr(0, 1) + ":\\";
  if (ModelLoading()) {
    // The children come from the model being loaded, so only the path is set.
    file_name_ = root;
    NameChanged();
    return;
  }
  // Read again even when the path is the one of an earlier activation: its children are gone.
  ReadTree(root, 0);
}

// ---- TLocalComputerElement ----

void TLocalComputerElement::AfterConstruction() {
  TOwnerEntity::AfterConstruction();
  const uint32_t drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit 0 stands for drive A: a mask of 0x0C has bits 2 and 3 set and gives the drives C and D.
    if (!(drives & (1u << i))) continue;
    auto* drive = New<TLogicalDriveElement>();
    drive->RootName = std::string(1, static_cast<char>('A' + i));
    // RootName must be set first, as the type text is derived from it; a hard disk C is named "C
    // HD". The contents are not read here but when the drive is activated.
    drive->SetName(drive->RootName + " " + drive->GetDriveTypeString());
    AddElement(drive);
  }
}

// ---- TFileModel, TFilePathModel ----

void TFileModel::DescribeProperties(PropertyBuilder<TFileModel>& b) {
  b.String("FileName", &TFileModel::GetFileName, &TFileModel::SetFileName);
  b.String("Path", &TFileModel::GetPath, &TFileModel::SetPath).StoredNever();
}

std::string TFileModel::GetPath() const { return RemoveBackSlash(ExtractFilePath(GetFileName())); }

void TFileModel::SetPath(const std::string& path) {
  const std::string name = ExtractFileName(GetFileName());
  // The file name is kept and its directory replaced: X.TXT with the path D:\B becomes D:\B\X.TXT,
  // whether or not the path ends in a backslash. An empty path leaves the bare name.
  SetFileName(path.empty() ? name : CheckBackSlash(path) + name);
}

void TFilePathModel::DescribeProperties(PropertyBuilder<TFilePathModel>& b) {
  b.String("Path1", &TFilePathModel::Path1, &TFilePathModel::Path1);
}

// ---- TFileBasedEntity ----

void TFileBasedEntity::DescribeProperties(PropertyBuilder<TFileBasedEntity>& b) {
  b.String("FileName", &TFileBasedEntity::GetFileName, &TFileBasedEntity::SetFileName);
  b.Integer("Error", &TFileBasedEntity::Error, &TFileBasedEntity::Error).StoredNever();
}

void TFileBasedEntity::SetFileName(const std::string& file_name) {
  file_name_ = file_name;
  // Reset before loading, so that an error from an earlier name does not linger and a code set
  // during the load is kept. The name is held even when its file is missing, and giving the same
  // name again loads again.
  Error = 0;
  if (file_name.empty()) {
    Error = kErrorEmptyName;
  } else if (FileExists(file_name)) {
    LoadFromFile(file_name);
  } else {
    Error = kErrorMissingFile;
  }
}

void TFileBasedEntity::LoadFromFile(const std::string&) {}
void TFileBasedEntity::SaveToFile(const std::string&) {}

// ---- TSourceUnits ----

void TSourceUnits::DescribeProperties(PropertyBuilder<TSourceUnits>& b) {
  b.Element<TEntity>("Admins", &TSourceUnits::GetAdmins, nullptr).StoredNever();
  b.Element<TEntity>("TechTopics", &TSourceUnits::GetTechTopics, nullptr).StoredNever();
  b.Element<TEntity>("Topics", &TSourceUnits::GetTopics, nullptr).StoredNever();
  b.Element<TEntity>("Units", &TSourceUnits::GetUnits, nullptr).StoredNever();
  b.Boolean("NextUnit", nullptr, [](TSourceUnits&, bool) {}).Command();
}

TEntity* TSourceUnits::Part(const char* name) { return NamedChild<TEntity, TOwnerEntity>(name); }

// ---- registration ----

void RegisterFileClasses() {
  // The list matches the ULMAR_DEFINE_CLASS lines at the top one for one; a class added there
  // needs its line here too.
  RegisterUlmarClass(TFileElement::StaticClass());
  RegisterUlmarClass(TTextFileElement::StaticClass());
  RegisterUlmarClass(TSourceUnitElement::StaticClass());
  RegisterUlmarClass(TDirectoryElement::StaticClass());
  RegisterUlmarClass(TLogicalDriveElement::StaticClass());
  RegisterUlmarClass(TLocalComputerElement::StaticClass());
  RegisterUlmarClass(TFileModel::StaticClass());
  RegisterUlmarClass(TFilePathModel::StaticClass());
  RegisterUlmarClass(TFileBasedEntity::StaticClass());
  RegisterUlmarClass(TSourceUnits::StaticClass());
}

}  // namespace ulmar
