#pragma once
// The file system as elements: a file element carries one file's path and directory
// information and changes the file's name, attributes and date on disk; a directory element
// reads the tree below its path into children; a logical drive is a directory element for a
// drive root; the local computer lists the drives.
//
// Writes that act on the disk do so only when a script or a user makes them: while a model
// is being loaded (ModelLoading()) they change the element alone. Directory reading never
// follows symbolic links and stops at MaxDirectoryDepth levels.
#include <cstdint>
#include <string>
#include <vector>

#include "model/core/owner_entity.h"
#include "platform/files/drives.h"
#include "platform/files/file_system.h"
#include "platform/numbers/date_time.h"

namespace ulmar {

template <>
struct EnumTraits<TDriveType> {
  static constexpr const char* TypeName = "TDriveType";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"Unknown", "DontExists", "Removable", "HardDisk",
                                                "Network", "CDROM",      "RAM"};
    return names;
  }
};

class TFileElement : public TOwnerEntity {
  ULMAR_CLASS(TFileElement, TOwnerEntity)

  virtual bool GetExists();
  // Stores the path; reads nothing from disk.
  virtual void SetFileName(const std::string& file_name);
  const std::string& GetFileName() const { return file_name_; }

  // The file-name part of the path. Renaming renames the file on disk within its
  // directory; only a rename that succeeds changes the element.
  std::string GetName() const override;
  void SetName(const std::string& name) override;
  bool StoreName() const override { return false; }
  void Load(TReader& reader, TEntity* table) override;

  std::string GetUpperName() const;
  std::string GetUpperExt() const;
  std::string GetFilePath() const;
  std::string GetFileExt() const;  // without its dot
  void SetFileExt(const std::string& extension);
  void SetReadInfo(bool read);
  int32_t GetFileSize() const { return info_.Size; }
  TDateTime GetFileTime() const;  // 0 before any valid information
  void SetFileTime(TDateTime time);
  std::string GetFileTimeString() const;
  void SetFileTimeString(const std::string& text);  // EConvertError for a text that is no date
  int32_t GetAttributes() const { return info_.Attr; }
  void SetAttributes(int32_t attributes);
  bool AttrBit(int32_t bit) const { return (info_.Attr & bit) != 0; }
  void SetAttrBit(int32_t bit, bool on);

  // The directory information as the last search gave it.
  const TSearchRec& Info() const { return info_; }
  void SetInfo(const TSearchRec& info) { info_ = info; }

  static void DescribeProperties(PropertyBuilder<TFileElement>& b);

protected:
  std::string file_name_;
  TSearchRec info_;
};

class TTextFileElement : public TFileElement {
  ULMAR_CLASS(TTextFileElement, TFileElement)
};

// A source unit file: its description keys are read from the unit's ini section
// "Unit_Description" on every read; writing them does nothing.
class TSourceUnitElement : public TFileElement {
  ULMAR_CLASS(TSourceUnitElement, TFileElement)

  std::string UnitKey(const char* key) const;

  static void DescribeProperties(PropertyBuilder<TSourceUnitElement>& b);
};

class TDirectoryElement : public TFileElement {
  ULMAR_CLASS(TDirectoryElement, TFileElement)

  // Levels below a directory that one reading goes down at most.
  static inline int MaxDirectoryDepth = 32;

  bool DirOnly = false;

  bool GetExists() override;
  // Reads the whole tree below the path (see ReadTree), when this directory is not held by
  // another directory element and the path differs from the old one (ignoring case).
  void SetFileName(const std::string& file_name) override;

  static void DescribeProperties(PropertyBuilder<TDirectoryElement>& b);

protected:
  // Stores the path, frees the children and reads the entries below it; subdirectories
  // are read in turn down to MaxDirectoryDepth, symbolic links are listed but not entered.
  void ReadTree(const std::string& path, int depth);
};

// While one lives, directory readings on this thread read at most `entries` entries in
// all (data from outside must not walk a whole file system); what is left out is not read.
class TDirectoryReadLimit {
public:
  explicit TDirectoryReadLimit(int64_t entries);
  ~TDirectoryReadLimit();
  TDirectoryReadLimit(const TDirectoryReadLimit&) = delete;
  TDirectoryReadLimit& operator=(const TDirectoryReadLimit&) = delete;

  // Whether a reading stopped at the limit.
  bool Reached() const { return reached_; }

private:
  friend class TDirectoryElement;
  int64_t left_;
  bool reached_ = false;
  TDirectoryReadLimit* outer_;
};

class TLogicalDriveElement : public TDirectoryElement {
  ULMAR_CLASS(TLogicalDriveElement, TDirectoryElement)

  std::string RootName;  // the drive letter

  // The element name is its own, not the path's.
  std::string GetName() const override { return TNameEntity::GetName(); }
  void SetName(const std::string& name) override { TNameEntity::SetName(name); }
  bool StoreName() const override { return TNameEntity::StoreName(); }

  TDriveType GetDriveType() const;
  std::string GetDriveTypeString() const;
  bool GetActive() const { return active_; }
  // True reads the whole drive (letter + ":\"), false frees the children; the value it
  // already has changes nothing.
  void SetActive(bool active);

  static void DescribeProperties(PropertyBuilder<TLogicalDriveElement>& b);

private:
  bool active_ = false;
};

// Lists the drives, each an inactive TLogicalDriveElement named like "C HD".
class TLocalComputerElement : public TOwnerEntity {
  ULMAR_CLASS(TLocalComputerElement, TOwnerEntity)

  void AfterConstruction() override;
};

class TFileModel : public TOwnerEntity {
  ULMAR_CLASS(TFileModel, TOwnerEntity)

  virtual std::string GetFileName() const { return file_name_; }
  // The directory part without its trailing backslash.
  virtual std::string GetPath() const;
  virtual void SetFileName(const std::string& file_name) { file_name_ = file_name; }
  // Replaces the directory part, keeping the file-name part.
  virtual void SetPath(const std::string& path);

  static void DescribeProperties(PropertyBuilder<TFileModel>& b);

private:
  std::string file_name_;
};

class TFilePathModel : public TFileModel {
  ULMAR_CLASS(TFilePathModel, TFileModel)

  std::string Path1;

  static void DescribeProperties(PropertyBuilder<TFilePathModel>& b);
};

// An entity backed by one file: setting the file name loads it.
class TFileBasedEntity : public TOwnerEntity {
  ULMAR_CLASS(TFileBasedEntity, TOwnerEntity)

  static constexpr int32_t kErrorEmptyName = 11;
  static constexpr int32_t kErrorMissingFile = 12;

  int32_t Error = 0;

  virtual std::string GetFileName() const { return file_name_; }
  // Error 0, then: 11 for an empty name, LoadFromFile for an existing file, 12 for a
  // missing one.
  virtual void SetFileName(const std::string& file_name);
  virtual void LoadFromFile(const std::string& file_name);
  virtual void SaveToFile(const std::string& file_name);

  static void DescribeProperties(PropertyBuilder<TFileBasedEntity>& b);

private:
  std::string file_name_;
};

// The source units with their four lists.
class TSourceUnits : public TOwnerEntity {
  ULMAR_CLASS(TSourceUnits, TOwnerEntity)

  TEntity* GetAdmins() { return Part("Admins"); }
  TEntity* GetTechTopics() { return Part("Tech topics"); }
  TEntity* GetTopics() { return Part("Topics"); }
  TEntity* GetUnits() { return Part("Units"); }

  static void DescribeProperties(PropertyBuilder<TSourceUnits>& b);

private:
  TEntity* Part(const char* name);
};

// Registers the classes above, in their order.
void RegisterFileClasses();

}  // namespace ulmar
