#pragma once
// Fixture, element classes and a stream builder shared by the persistence tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/core/class_registry.h"
#include "model/core/owner_entity.h"
#include "platform/application/user_service.h"
#include "platform/streams/binary_io.h"
#include "platform/streams/component_stream.h"

namespace ulmar::test {

enum class TTint : uint8_t { tnRed, tnGreen, tnBlue };

// An entity with a property of every streamed kind, a reference, a part it owns and
// stores by value, a command, a never-stored value and a value that can fail on reading.
class TStreamItem : public TOwnerEntity {
  ULMAR_CLASS(TStreamItem, TOwnerEntity)

  int32_t Amount = 0;
  int16_t Small = 0;
  int32_t Start = 7;  // the constructor's value
  double Ratio = 0;
  std::string Text;
  std::string Code;  // a short string
  unsigned char Letter = '?';
  TTint Tint = TTint::tnRed;
  uint32_t Marks = 0;
  bool Flag = false;
  int32_t Hidden = 0;   // never stored
  int32_t Applied = 0;  // how often the command ran
  int32_t Probe = 0;
  bool ProbeSetWhileLoading = false;
  TWeakRef<TElement> Link;
  TElement* Part = nullptr;  // owned; always stored by value

  static bool FuseArmed;  // reading Fuse raises

  TElement* GetLink() const { return Link.Get(); }
  void SetLink(TElement* element) { Link = element; }
  void SetPart(TElement* part);
  void ResetIDs() override;
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TStreamItem>& b);
};

// An entity with a property of extended precision and one of double precision.
class TPreciseItem : public TOwnerEntity {
  ULMAR_CLASS(TPreciseItem, TOwnerEntity)

  long double Precise = 0;
  double Plain = 0;

  static void DescribeProperties(PropertyBuilder<TPreciseItem>& b);
};

// Its constructor fails while armed.
class TFragileItem : public TOwnerEntity {
  ULMAR_CLASS(TFragileItem, TOwnerEntity)
  static bool Armed;
  void AfterConstruction() override;
};

void RegisterStreamTestClasses();

// Every test ends with the elements it began with and sees its protocol texts and boxes.
class StreamTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  size_t Created() const;
  bool HasText(const std::string& text) const;
  int CountText(const std::string& text) const;

  ScopedHeadlessUser user;
  std::vector<std::string> protocol;

private:
  size_t live_at_start_ = 0;
};

// Writes model streams by hand, for streams that the saver of today would not write.
class StreamBuilder {
public:
  StreamBuilder();
  StreamBuilder& Class(const std::string& name, int32_t id,
                       const std::vector<std::pair<std::string, int32_t>>& properties);
  // Class ID and element number; then Property()/values, then End() with the children.
  StreamBuilder& Record(int32_t classId, int32_t number);
  StreamBuilder& Int(int32_t index, int32_t value);
  StreamBuilder& Str(int32_t index, const std::string& value);
  StreamBuilder& Float(int32_t index, double value);
  StreamBuilder& End(const std::vector<int32_t>& children = {});
  TWriter& Out() { return out_; }
  std::string Bytes();  // closes the element list

private:
  MemoryWriter bytes_;
  TWriter out_;
};

std::string AsText(const ulmar::Bytes& bytes);
// A fresh directory under the system's temporary directory, removed at the end.
class ScratchDirectory {
public:
  ScratchDirectory();
  ~ScratchDirectory();
  std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

}  // namespace ulmar::test

namespace ulmar {
template <>
struct EnumTraits<test::TTint> {
  static constexpr const char* TypeName = "TTint";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"tnRed", "tnGreen", "tnBlue"};
    return names;
  }
};
}  // namespace ulmar
