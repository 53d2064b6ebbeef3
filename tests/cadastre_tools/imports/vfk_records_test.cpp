/*
 * Checks how VFK text is cut into records, how a record is cut into fields, and how the declared
 * code page is recognised. The reader hands out whole records with continued lines already joined,
 * which is the form the splitter takes.
 */
#include "cadastre_tools/imports/vfk_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ulmar {
namespace {

std::vector<std::string> Texts(const std::vector<VfkField>& fields) {
  std::vector<std::string> texts;
  texts.reserve(fields.size());
  for (const VfkField& f : fields) texts.push_back((f.quoted ? "q:" : "") + f.text);
  return texts;
}

TEST(VfkRecords, FieldsSplitOutsideQuotes) {
  struct Case {
    const char* record;
    std::vector<std::string> fields;
    bool closed;
  };
  // A quote closes a field only before a separator or the end, so "a"b" keeps its inner mark. An
  // unclosed one returns false but still fills the fields.
  const Case cases[] = {
      {"&DTEL;1;;3", {"&DTEL", "1", "", "3"}, true},
      {"&DOP;\"PC\";\"a;b\";7", {"&DOP", "q:PC", "q:a;b", "7"}, true},
      {"&DX;\"say \"\"hi\"\"\";", {"&DX", "q:say \"hi\"", ""}, true},
      {"&DX;\"\"", {"&DX", "q:"}, true},
      {"&DX;\"open;2", {"&DX", "q:open;2"}, false},
      {"&DX;\"a\"b\";1", {"&DX", "q:a\"b", "1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    std::vector<VfkField> fields;
    EXPECT_EQ(SplitVfkRecord(c.record, fields), c.closed);
    EXPECT_EQ(Texts(fields), c.fields);
  }
}

TEST(VfkRecords, ALineEndingInTheMarkContinuesOnTheNext) {
  VfkRecordReader reader("&HA;1\r\n&DX;\"ab\xA4\r\ncd\xA4\nef\";2\n&K");
  std::string record;
  int line = 0;
  ASSERT_TRUE(reader.Next(record, line));
  EXPECT_EQ(record, "&HA;1");
  EXPECT_EQ(line, 1);
  ASSERT_TRUE(reader.Next(record, line));
  EXPECT_EQ(record, "&DX;\"ab cd ef\";2");
  EXPECT_EQ(line, 2);
  ASSERT_TRUE(reader.Next(record, line));
  EXPECT_EQ(record, "&K");
  EXPECT_EQ(line, 5);
  EXPECT_FALSE(reader.Next(record, line));
}

TEST(VfkRecords, TheCodePageIsTheDeclaredOne) {
  EXPECT_TRUE(VfkCodePageIsWindows1250("EE8MSWIN1250"));
  EXPECT_FALSE(VfkCodePageIsWindows1250("WE8ISO8859P2"));
  EXPECT_FALSE(VfkCodePageIsWindows1250(""));
}

}  // namespace
}  // namespace ulmar
