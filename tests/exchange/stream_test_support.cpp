/*
 * Gives the persistence tests their common ground: a loaded package, three element classes of
 * their own, a check for leaked elements and a way to write model streams by hand.
 * StreamTest::SetUp registers everything and creates the palette before it counts the live
 * elements, and TearDown compares the count after the test. The static switches FuseArmed and
 * Armed outlive a test, so TearDown turns them off. A StreamBuilder writes its header when
 * constructed, then takes Class, Record, values and End in stream order, and Bytes closes the
 * stream; it does not check that order.
 */
#include "stream_test_support.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "geometry/geometry_classes.h"
#include "model/core/element_handles.h"
#include "model/core/model_loading.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "render/colors/color_palette.h"
#include "render/render_classes.h"
#include "script/script_classes.h"

namespace ulmar::test {

// The unit name "tests" is what the registry round trip goes by when it leaves these classes out.
ULMAR_DEFINE_CLASS(TStreamItem, "tests")
ULMAR_DEFINE_CLASS(TFragileItem, "tests")
ULMAR_DEFINE_CLASS(TPreciseItem, "tests")

bool TStreamItem::FuseArmed = false;
bool TFragileItem::Armed = false;

void TStreamItem::DescribeProperties(PropertyBuilder<TStreamItem>& b) {
  b.Integer("Amount", &TStreamItem::Amount, &TStreamItem::Amount);
  b.Integer<int16_t>("Small", &TStreamItem::Small, &TStreamItem::Small);
  b.Integer("Start", &TStreamItem::Start, &TStreamItem::Start);
  b.Float("Ratio", &TStreamItem::Ratio, &TStreamItem::Ratio);
  b.String("Text", &TStreamItem::Text, &TStreamItem::Text);
  b.ShortString("Code", &TStreamItem::Code, &TStreamItem::Code);
  b.Char("Letter", &TStreamItem::Letter, &TStreamItem::Letter);
  b.Enum<TTint>("Tint", &TStreamItem::Tint, &TStreamItem::Tint);
  b.Set<TTint>("Marks", "TTints", &TStreamItem::Marks, &TStreamItem::Marks);
  b.Boolean("Flag", &TStreamItem::Flag, &TStreamItem::Flag);
  b.Integer("Hidden", &TStreamItem::Hidden, &TStreamItem::Hidden).StoredNever();
  // There is no getter, so the property has no value to save; a run shows only as a higher
  // Applied.
  b.Boolean("Reset", nullptr, [](TStreamItem& self, bool) { ++self.Applied; }).Command();
  // The setter notes whether a model was being loaded at that very moment, which a test could not
  // find out once the load is over.
  b.Integer("Probe", &TStreamItem::Probe, [](TStreamItem& self, int32_t value) {
    self.Probe = value;
    self.ProbeSetWhileLoading = ModelLoading();
  });
  b.Element<TElement>("Link", &TStreamItem::GetLink, &TStreamItem::SetLink);
  b.Element<TElement>("Part", &TStreamItem::Part, &TStreamItem::SetPart);
  // Lets a test make a save fail halfway, while a property is being read. Unarmed it reads 0, and
  // the setter keeps nothing.
  b.Integer(
      "Fuse",
      [](TStreamItem&) -> int32_t {
        if (FuseArmed) throw std::runtime_error("fuse");
        return 0;
      },
      [](TStreamItem&, int32_t) {});
}

// Takes ownership of the new part and frees the old one; null just drops it. Without the early
// return, setting the same part again would free it and keep the dangling pointer.
void TStreamItem::SetPart(TElement* part) {
  if (part == Part) return;
  if (Part) Part->Free();
  Part = part;
}

// The part is written by value on every save.
void TStreamItem::ResetIDs() {
  inherited::ResetIDs();
  if (Part) Part->ID = -2;
}

void TStreamItem::BeforeDestruction() {
  if (Part) Part->Free();
  // Cleared so that the inherited steps cannot reach the freed part.
  Part = nullptr;
  inherited::BeforeDestruction();
}

void TPreciseItem::DescribeProperties(PropertyBuilder<TPreciseItem>& b) {
  b.Float<long double>("Precise", &TPreciseItem::Precise, &TPreciseItem::Precise);
  b.Float("Plain", &TPreciseItem::Plain, &TPreciseItem::Plain);
}

// The exception comes after the inherited step, so creation fails on an element that is already
// built; if its creator did not release it, the count in TearDown would show it.
void TFragileItem::AfterConstruction() {
  inherited::AfterConstruction();
  if (Armed) throw std::runtime_error("fragile");
}

void RegisterStreamTestClasses() {
  // SetUp runs before each test, but the registry lasts as long as the process, so the classes are
  // registered once.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterUlmarClass(TStreamItem::StaticClass());
  RegisterUlmarClass(TFragileItem::StaticClass());
  RegisterUlmarClass(TPreciseItem::StaticClass());
}

void StreamTest::SetUp() {
  // The package as the program loads it: every folder's classes.
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
               RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses});
  RegisterStreamTestClasses();
  // The hook holds this fixture's address, so TearDown has to remove it before the fixture is
  // gone.
  SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
  // The system palette lives with the process: each world makes a fresh one in its place.
  SystemColorPalette();
  live_at_start_ = LiveElementCount();
}

void StreamTest::TearDown() {
  SetProtocolHook(nullptr);
  TStreamItem::FuseArmed = false;
  TFragileItem::Armed = false;
  EXPECT_EQ(LiveElementCount(), live_at_start_) << "elements leaked or freed twice";
}

// A net figure: three elements made and two freed since SetUp give 1.
size_t StreamTest::Created() const { return LiveElementCount() - live_at_start_; }

bool StreamTest::HasText(const std::string& text) const { return CountText(text) > 0; }

int StreamTest::CountText(const std::string& text) const {
  // Counts whole texts that are equal, not texts that contain the given one.
  return static_cast<int>(std::count(protocol.begin(), protocol.end(), text));
}

StreamBuilder::StreamBuilder() : out_(bytes_) {
  out_.WriteSignature("ULM0");
  out_.WriteString("G ULMAR");
  out_.WriteString("4.0 BETA");
  out_.WriteString("No comment");
  out_.WriteListBegin();
}

StreamBuilder& StreamBuilder::Class(
    const std::string& name, int32_t id,
    const std::vector<std::pair<std::string, int32_t>>& properties) {
  // The -1 stands where a record has its class ID, which sets a class description apart from a
  // record. A property's place in the list is the index that Int, Str and Float take: with Name
  // and Link declared in that order, Str(0, ...) writes Name.
  out_.WriteInteger(-1);
  out_.WriteString(name);
  out_.WriteInteger(id);
  out_.WriteListBegin();
  for (const auto& [property, kind] : properties) {
    out_.WriteString(property);
    out_.WriteInteger(kind);
  }
  out_.WriteListEnd();
  return *this;
}

StreamBuilder& StreamBuilder::Record(int32_t classId, int32_t number) {
  out_.WriteInteger(classId);
  out_.WriteInteger(number);
  out_.WriteListBegin();
  return *this;
}

StreamBuilder& StreamBuilder::Int(int32_t index, int32_t value) {
  out_.WriteInteger(index);
  out_.WriteInteger(value);
  return *this;
}

StreamBuilder& StreamBuilder::Str(int32_t index, const std::string& value) {
  out_.WriteInteger(index);
  out_.WriteString(value);
  return *this;
}

StreamBuilder& StreamBuilder::Float(int32_t index, double value) {
  out_.WriteInteger(index);
  out_.WriteFloat(value);
  return *this;
}

StreamBuilder& StreamBuilder::End(const std::vector<int32_t>& children) {
  out_.WriteListEnd();
  // The number written first is a flag, not a count: no children give a lone 0, while two children
  // give 1 and then a list of both numbers.
  if (children.empty()) {
    out_.WriteInteger(0);
    return *this;
  }
  out_.WriteInteger(1);
  out_.WriteListBegin();
  for (int32_t child : children) out_.WriteInteger(child);
  out_.WriteListEnd();
  return *this;
}

std::string StreamBuilder::Bytes() {
  // Closes the list opened in the constructor and takes the buffer away, so this is the last call
  // on a builder.
  out_.WriteListEnd();
  return AsText(bytes_.TakeBytes());
}

std::string AsText(const ulmar::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ulmar-stream-XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs a writable string, and pattern then holds the
  // real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code, remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace ulmar::test
