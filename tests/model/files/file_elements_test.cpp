/*
 * Runs the file, directory, drive and source unit elements against the scratch tree on D: and
 * compares what an element reports with what lies on the disk. Giving a file element a path merely
 * points it there, while a new name, attributes or a file time also change the disk, unless a
 * model is being loaded. A directory element reads its children as soon as it gets a path, a drive
 * element when it becomes active. Tests without the fixture use paths that need not exist and call
 * LoadPackage themselves.
 */
#include "model/files/file_elements.h"

#include <sys/stat.h>

#include <ctime>

#include "file_tree_fixture.h"
#include "model/core/class_registry.h"
#include "model/core/model_loading.h"
#include "platform/files/file_system.h"
#include "platform/streams/component_stream.h"
#include "platform/text/text_case.h"

namespace ulmar::test {
namespace {

using FileElementTest = FileTreeTest;

// The path need not exist, since setting it neither opens nor creates the file.
ElementPtr<TFileElement> FileAt(const std::string& path) {
  auto file = MakeElement<TFileElement>();
  file->SetFileName(path);
  return file;
}

std::vector<std::string> ChildNames(TEntity& entity) {
  std::vector<std::string> names;
  for (int i = 0; i < entity.ElementsCount(); ++i) names.push_back(entity.Get(i)->GetName());
  return names;
}

// The lookup ignores letter case and may give null, which the cast passes on, so callers that are
// not sure of the name check first.
TEntity* Child(TEntity& entity, const std::string& name) {
  return static_cast<TEntity*>(entity.FindElementName(name));
}

TEST(FileElementTexts, PathPartsAndExtensionWrites) {
  struct Case {
    const char* path;
    const char* ext;
    const char* file_path;
    const char* upper_name;
    const char* written;  // FileExt written
    const char* result;   // FileName after it
  };
  // The rows cover an extension written with and without its dot, a name that had none, a dot in
  // the directory part, which must not be taken for the start of an extension, and an empty
  // extension, which removes the dot as well.
  const Case cases[] = {
      {"C:\\a\\b.txt", "txt", "C:\\a\\", "B.TXT", "dbf", "C:\\a\\b.dbf"},
      {"C:\\a\\b.txt", "txt", "C:\\a\\", "B.TXT", ".dbf", "C:\\a\\b.dbf"},
      {"C:\\a\\b", "", "C:\\a\\", "B", "dbf", "C:\\a\\b.dbf"},
      {"C:\\a.d\\čáp", "", "C:\\a.d\\", "ČÁP", "txt", "C:\\a.d\\čáp.txt"},
      {"C:\\a\\b.txt", "txt", "C:\\a\\", "B.TXT", "", "C:\\a\\b"},
  };
  LoadPackage();
  for (const Case& c : cases) {
    auto file = FileAt(c.path);
    EXPECT_EQ(file->GetFileExt(), c.ext) << c.path;
    EXPECT_EQ(file->GetUpperExt(), AnsiUpperCase(c.ext)) << c.path;
    EXPECT_EQ(file->GetFilePath(), c.file_path) << c.path;
    EXPECT_EQ(file->GetUpperName(), c.upper_name) << c.path;
    file->SetFileExt(c.written);
    EXPECT_EQ(file->GetFileName(), c.result) << c.path << " <- " << c.written;
  }
}

TEST_F(FileElementTest, ExtensionWriteLeavesTheFileOnDisk) {
  auto file = FileAt("D:\\data\\README.TXT");
  file->SetFileExt("dbf");
  EXPECT_EQ(file->GetFileName(), "D:\\data\\README.dbf");
  EXPECT_TRUE(HostExists("Data/readme.txt"));
  // GetExists asks about the new path, README.dbf, which nobody has created.
  EXPECT_FALSE(file->GetExists());
}

TEST_F(FileElementTest, RenamingTheElementRenamesTheFile) {
  auto file = FileAt("D:\\DATA\\readme.txt");
  EXPECT_EQ(file->GetName(), "readme.txt");
  // In contrast to SetFileExt, SetName moves the file on the disk within its directory, and the
  // path of the element follows.
  file->SetName("Přečti.txt");
  EXPECT_EQ(file->GetFileName(), "D:\\DATA\\Přečti.txt");
  EXPECT_EQ(file->GetName(), "Přečti.txt");
  EXPECT_FALSE(HostExists("Data/readme.txt"));
  EXPECT_TRUE(HostExists(reinterpret_cast<const char*>(u8"Data/Přečti.txt")));
}

TEST_F(FileElementTest, FailedOrRefusedRenamesChangeNothing) {
  // "UNIT1.pas" is already taken by Unit1.PAS, as names differing in letter case alone are the
  // same name on the drive. The next two would move the file to another directory, and the last is
  // empty.
  const char* refused[] = {"UNIT1.pas", "..\\outside.txt", "sub\\x.txt", ""};
  for (const char* name : refused) {
    auto file = FileAt("D:\\Data\\readme.txt");
    file->SetName(name);
    EXPECT_EQ(file->GetFileName(), "D:\\Data\\readme.txt") << name;
    EXPECT_TRUE(HostExists("Data/readme.txt")) << name;
  }
  EXPECT_TRUE(HostExists("Data/Unit1.PAS"));
  // A refused rename is silent: no message reaches the user, so a caller has to look at the name
  // afterwards.
  EXPECT_TRUE(user->Records().empty());
  // With no file to rename, the element keeps its path too.
  auto missing = FileAt("D:\\Data\\nothing.txt");
  missing->SetName("other.txt");
  EXPECT_EQ(missing->GetFileName(), "D:\\Data\\nothing.txt");
}

TEST_F(FileElementTest, ReadInfoTakesSizeTimeAndAttributes) {
  auto file = FileAt("D:\\data\\mapy\\list.kel");
  // Size and attributes read as 0 until SetReadInfo(true) fetches them from the disk; passing
  // false fetches nothing.
  EXPECT_EQ(file->GetFileSize(), 0);
  file->SetReadInfo(false);
  EXPECT_EQ(file->GetAttributes(), 0);
  file->SetReadInfo(true);
  EXPECT_EQ(file->GetFileSize(), 3);
  EXPECT_EQ(file->GetAttributes(), faArchive);
  struct stat st;
  ASSERT_EQ(::stat(Host("Data/Mapy/List.KEL").c_str(), &st), 0);
  EXPECT_EQ(file->Info().Time, UnixTimeToFileDate(st.st_mtime));
  // The name in Info is spelled as on the disk, even though the path was given in small letters.
  EXPECT_EQ(file->Info().Name, "List.KEL");
}

TEST_F(FileElementTest, AttributeBitsGoToDisk) {
  auto file = FileAt("D:\\Data\\readme.txt");
  // The attributes are read first, so that the bit is added to the 32 of faArchive: 32 + 1 = 33
  // with faReadOnly, and 32 again without it.
  file->SetReadInfo(true);
  ASSERT_EQ(file->GetAttributes(), 32);
  file->SetAttrBit(faReadOnly, true);
  EXPECT_EQ(file->GetAttributes(), 33);
  // FileGetAttr asks the disk, which shows that the change did not stop at the element.
  EXPECT_EQ(FileGetAttr("D:\\Data\\readme.txt"), 33);
  file->SetAttrBit(faReadOnly, false);
  EXPECT_EQ(FileGetAttr("D:\\Data\\readme.txt"), 32);
}

TEST_F(FileElementTest, FileTimeIsWrittenToDiskAndReadBackAsText) {
  auto file = FileAt("D:\\Data\\readme.txt");
  const TDateTime when = EncodeDate(2021, 6, 15) + EncodeTime(13, 45, 30, 0);
  file->SetFileTime(when);
  EXPECT_DOUBLE_EQ(file->GetFileTime(), when);
  // Day, month and hour come without a leading zero, minutes and seconds with one, as "4:05:06"
  // below shows.
  EXPECT_EQ(file->GetFileTimeString(), "15.6.2021 13:45:30");
  struct stat st;
  ASSERT_EQ(::stat(Host("Data/readme.txt").c_str(), &st), 0);
  EXPECT_EQ(UnixTimeToFileDate(st.st_mtime), DateTimeToFileDate(when));

  file->SetFileTimeString("1.2.2003 4:05:06");
  EXPECT_EQ(file->GetFileTimeString(), "1.2.2003 4:05:06");
  // Text that is no date throws before anything is written, so the earlier time stays.
  EXPECT_THROW(file->SetFileTimeString("včera"), EConvertError);
  EXPECT_EQ(file->GetFileTimeString(), "1.2.2003 4:05:06");
}

// A model being loaded sets every property it stored; none of them may act on the disk.
TEST_F(FileElementTest, WhileLoadingNothingTouchesTheDisk) {
  struct stat before;
  ASSERT_EQ(::stat(Host("Data/readme.txt").c_str(), &before), 0);
  auto file = FileAt("D:\\Data\\readme.txt");
  {
    // The scope object marks loading for as long as it lives; the braces end it before the checks,
    // and ModelLoading must be false again by then.
    TModelLoadingScope loading;
    // While loading, a new name is dropped altogether: neither the file nor the path of the
    // element changes.
    file->SetName("renamed.txt");
    file->SetAttributes(faArchive | faReadOnly);
    file->SetFileTime(EncodeDate(2001, 1, 1));
  }
  EXPECT_EQ(file->GetFileName(), "D:\\Data\\readme.txt");
  // 33 is faArchive 32 plus faReadOnly 1, held in the element alone; the mode on the disk stays as
  // it was.
  EXPECT_EQ(file->GetAttributes(), 33);  // the element keeps what the model said
  struct stat after;
  ASSERT_EQ(::stat(Host("Data/readme.txt").c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_mtime, before.st_mtime);
  EXPECT_FALSE(HostExists("Data/renamed.txt"));
  EXPECT_FALSE(ModelLoading());
}

TEST_F(FileElementTest, ThroughPropertiesByNameAndTheOldStream) {
  // The old element stream gives the name last; loading it must not rename the file.
  auto file = FileAt("D:\\Data\\readme.txt");
  MemoryWriter record;
  TWriter writer(record);
  // The record holds the ID, an empty child list and the name. The class name is absent because a
  // loader has read it before it calls Load.
  writer.WriteInteger(7);
  writer.WriteListBegin();
  writer.WriteListEnd();
  writer.WriteString("evil.txt");
  MemoryReader in(record.TakeBytes());
  TReader reader(in);
  // With no children in the list there is no ID to look up, so null will do for the table.
  file->Load(reader, nullptr);
  EXPECT_EQ(file->ID, 7);
  EXPECT_TRUE(HostExists("Data/readme.txt"));
  EXPECT_FALSE(HostExists("Data/evil.txt"));
  // Only FileName of the disk-changing properties is stored.
  const ClassInfo* cls = TFileElement::StaticClass();
  std::vector<std::string> stored;
  // The loop collects the properties that a saved model would set again on loading. Another name
  // in this list would mean that loading could act on the disk through it.
  for (const PropInfo* p : cls->Properties())
    if (p->HasSetter() && p->IsStoredOn(*file)) stored.push_back(p->Name);
  EXPECT_EQ(stored, (std::vector<std::string>{"FileName"}));
}

TEST_F(FileElementTest, SourceUnitReadsItsDescriptionSection) {
  auto unit = MakeElement<TSourceUnitElement>();
  unit->SetFileName("D:\\data\\UNIT1.pas");
  // The keys come from the section [Unit_Description] at the top of the file. A key that is not
  // there gives an empty text, not an error.
  EXPECT_EQ(unit->UnitKey("Description"), "Popis jednotky");
  EXPECT_EQ(unit->UnitKey("Version"), "1.2");
  EXPECT_EQ(unit->UnitKey("Admin"), "");
}

TEST_F(FileElementTest, DirectoryReadsTheTreeWithoutFollowingLinks) {
  auto dir = MakeElement<TDirectoryElement>();
  // Setting the path reads the whole tree at once, so the children can be checked right after it.
  dir->SetFileName("D:\\DATA");  // the host holds "Data"
  EXPECT_EQ(Sorted(ChildNames(*dir)),
            (std::vector<std::string>{"Loop", "Mapy", "Unit1.PAS", "readme.txt"}));
  TEntity* mapy = Child(*dir, "Mapy");
  ASSERT_NE(mapy, nullptr);
  EXPECT_TRUE(mapy->Is<TDirectoryElement>());
  EXPECT_EQ(Sorted(ChildNames(*mapy)), (std::vector<std::string>{"List.KEL", "lesy.TXT"}));
  // A child's path joins the directory's path as the caller spelled it, "D:\\DATA", with the names
  // as the disk spells them, "Mapy" and "List.KEL".
  EXPECT_EQ(static_cast<TFileElement*>(mapy->FindElementName("list.kel"))->GetFileName(),
            "D:\\DATA\\Mapy\\List.KEL");
  // The size is known without a SetReadInfo call, since reading the directory fills it in.
  EXPECT_EQ(static_cast<TFileElement*>(mapy->FindElementName("list.kel"))->GetFileSize(), 3);
  TEntity* loop = Child(*dir, "Loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->Is<TDirectoryElement>());
  // Loop is listed as a directory but left empty. Entering it would lead back to Data and repeat
  // the tree down to the depth limit.
  EXPECT_EQ(loop->ElementsCount(), 0);
  // The class of a child follows from its entry: the .PAS file becomes a source unit and a
  // directory becomes a directory element.
  EXPECT_TRUE(Child(*dir, "Unit1.PAS")->Is<TSourceUnitElement>());
  EXPECT_FALSE(Child(*dir, "readme.txt")->Is<TDirectoryElement>());

  // A child held by its directory ignores new paths.
  auto* held = static_cast<TDirectoryElement*>(mapy);
  held->SetFileName("D:\\Data");
  EXPECT_EQ(held->GetFileName(), "D:\\DATA\\Mapy");
  // The same path again (in other letters) reads nothing anew.
  const TElement* first = dir->Get(0);
  dir->SetFileName("d:\\data");
  EXPECT_EQ(dir->Get(0), first);
}

TEST_F(FileElementTest, DirectoryReadingOptions) {
  {
    auto dir = MakeElement<TDirectoryElement>();
    // Options have to be set before the path, because SetFileName does the reading.
    dir->DirOnly = true;
    dir->SetFileName("D:\\Data");
    EXPECT_EQ(Sorted(ChildNames(*dir)), (std::vector<std::string>{"Loop", "Mapy"}));
    EXPECT_EQ(Child(*dir, "Mapy")->ElementsCount(), 0);  // no files below either
  }
  {
    const int saved = TDirectoryElement::MaxDirectoryDepth;
    // The limit is static and shared by all directory elements, so it is put back right after the
    // reading and before an assertion can leave the test. With depth 1, Mapy is listed but not
    // read.
    TDirectoryElement::MaxDirectoryDepth = 1;
    auto dir = MakeElement<TDirectoryElement>();
    dir->SetFileName("D:\\Data");
    TDirectoryElement::MaxDirectoryDepth = saved;
    ASSERT_NE(Child(*dir, "Mapy"), nullptr);
    EXPECT_EQ(Child(*dir, "Mapy")->ElementsCount(), 0);
  }
  {
    auto dir = MakeElement<TDirectoryElement>();
    TModelLoadingScope loading;
    // While loading, the path is kept but the disk is not read, so no children appear.
    dir->SetFileName("D:\\Data");
    EXPECT_EQ(dir->GetFileName(), "D:\\Data");
    EXPECT_EQ(dir->ElementsCount(), 0);
  }
}

TEST_F(FileElementTest, DrivesAndTheComputer) {
  // /dev/shm is the usual memory file system on Linux, which is why drive R is reported as a RAM
  // disk below.
  SetDriveMapping('R', "/dev/shm");
  auto drive = MakeElement<TLogicalDriveElement>();
  drive->RootName = "D";
  // On a drive element the name is just a label that gets stored; the path comes from RootName,
  // "D" giving "D:\\".
  drive->SetName("D HD");
  EXPECT_EQ(drive->GetName(), "D HD");
  EXPECT_TRUE(drive->StoreName());
  drive->SetActive(true);
  EXPECT_EQ(drive->GetFileName(), "D:\\");
  EXPECT_EQ(Sorted(ChildNames(*drive)), (std::vector<std::string>{"Data"}));
  // The four are Loop, Mapy, Unit1.PAS and readme.txt: activation reads the levels below the root
  // too.
  EXPECT_EQ(Child(*drive, "Data")->ElementsCount(), 4);
  // Making the drive inactive drops its children, so the next activation has to read them anew.
  drive->SetActive(false);
  EXPECT_EQ(drive->ElementsCount(), 0);
  drive->SetActive(true);  // read again, although the path is the same
  EXPECT_EQ(drive->ElementsCount(), 1);

  struct Case {
    const char* letter;
    TDriveType type;
    const char* text;
  };
  // Q has no mapping and so counts as a drive that does not exist. The blank at the end of "not
  // found " belongs to the text.
  const Case cases[] = {{"Q", dtDontExists, "not found "}, {"R", dtRAM, "RAM Disk"}};
  for (const Case& c : cases) {
    auto d = MakeElement<TLogicalDriveElement>();
    d->RootName = c.letter;
    EXPECT_EQ(d->GetDriveType(), c.type) << c.letter;
    EXPECT_EQ(d->GetDriveTypeString(), c.text) << c.letter;
  }

  // The computer element gets one child per drive when it is made, so R has to be mapped before
  // this line.
  auto computer = MakeElement<TLocalComputerElement>();
  std::vector<std::string> names = ChildNames(*computer);
  ASSERT_EQ(names.size(), 3u);  // C, D and R
  EXPECT_EQ(names[0].substr(0, 2), "C ");
  // A drive's default name is its letter, a blank and the text of its type.
  EXPECT_EQ(names[2], "R RAM Disk");
  EXPECT_EQ(static_cast<TLogicalDriveElement*>(computer->Get(1))->RootName, "D");
  EXPECT_EQ(computer->Get(1)->Is<TLogicalDriveElement>(), true);
  // The drives start inactive, so listing the computer does not read whole disks.
  EXPECT_EQ(static_cast<TEntity*>(computer->Get(1))->ElementsCount(), 0);  // inactive
  // TearDown removes the mapping of D alone, so R is removed here or it would stay for later
  // tests.
  RemoveDriveMapping('R');
}

class CountingEntity : public TFileBasedEntity {
public:
  int loads = 0;
  // Counts the calls and loads nothing, which shows whether SetFileName reached the virtual
  // method.
  void LoadFromFile(const std::string&) override { ++loads; }
};

TEST_F(FileElementTest, FileBasedEntityErrors) {
  struct Case {
    const char* name;
    int32_t error;
    int loads;
  };
  // An empty name gives error 11, a missing file 12 and an existing one 0. The name is kept in all
  // three cases, so it can still be shown next to the error.
  const Case cases[] = {
      {"", 11, 0}, {"D:\\Data\\missing.txt", 12, 0}, {"D:\\data\\README.txt", 0, 1}};
  for (const Case& c : cases) {
    auto* entity = New<TFileBasedEntity>();
    entity->SetFileName(c.name);
    EXPECT_EQ(entity->Error, c.error) << c.name;
    EXPECT_EQ(entity->GetFileName(), c.name);
    entity->Free();
  }
  // The virtual load of a derived class runs for an existing file.
  CountingEntity counting;
  counting.SetFileName("D:\\data\\README.txt");
  EXPECT_EQ(counting.loads, 1);
  // A missing file sets the error without calling LoadFromFile, so the count stays at 1.
  counting.SetFileName("D:\\data\\none.txt");
  EXPECT_EQ(counting.loads, 1);
  EXPECT_EQ(counting.Error, 12);
}

TEST(FileModelTest, PathReplacesTheDirectoryPart) {
  LoadPackage();
  auto model = MakeElement<TFilePathModel>();
  model->SetFileName("C:\\a\\b\\c.txt");
  // GetPath gives the directory without its last backslash. SetPath takes it with or without one
  // and puts exactly one before the file name.
  EXPECT_EQ(model->GetPath(), "C:\\a\\b");
  model->SetPath("D:\\x");
  EXPECT_EQ(model->GetFileName(), "D:\\x\\c.txt");
  model->SetPath("E:\\y\\");
  EXPECT_EQ(model->GetFileName(), "E:\\y\\c.txt");
}

TEST(SourceUnitsTest, PartsAreFoundOrMadeOnce) {
  LoadPackage();
  auto units = MakeElement<TSourceUnits>();
  TEntity* admins = units->GetAdmins();
  EXPECT_EQ(admins->GetName(), "Admins");
  // The getters create a part on first use and return the same element later.
  EXPECT_EQ(units->GetAdmins(), admins);
  EXPECT_EQ(units->GetTechTopics()->GetName(), "Tech topics");
  units->GetTopics();
  units->GetUnits();
  // Admins, tech topics, topics and units make four; the repeated GetAdmins added none.
  EXPECT_EQ(units->ElementsCount(), 4);
}

TEST(FileClassesTest, RegisteredByName) {
  LoadPackage();
  // Models name their classes by text, so each name must be found in the registry once the package
  // is loaded.
  for (const char* name : {"TFileElement", "TTextFileElement", "TSourceUnitElement",
                           "TDirectoryElement", "TLogicalDriveElement", "TLocalComputerElement",
                           "TFileModel", "TFilePathModel", "TFileBasedEntity", "TSourceUnits"})
    EXPECT_NE(GetUlmarClass(name), nullptr) << name;
}

}  // namespace
}  // namespace ulmar::test
