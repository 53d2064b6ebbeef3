/*
 * Checks the tagged binary format that TWriter produces and TReader consumes, from single values
 * up to lists, collections and a small whole file. Values start with a one-byte tag, and
 * multi-byte numbers follow low byte first. Writing tests run a callback through Written and
 * compare its bytes with a hex dump from Hex; reading tests feed literal bytes to a TReader, which
 * also lets them use forms that the typed write calls do not choose. Each test builds its own
 * streams, so none depends on another having run. Reads must follow the order of the writes, since
 * a tag of the wrong kind raises EReadError.
 */
#include "platform/streams/component_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/scratch_dir.h"

namespace ulmar {
namespace {

// Bytes are taken as unsigned char because the shifted value is an array index: 0x9E gives 9 and
// 14, where a signed char would give a negative index.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned char b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// Returns a copy of the bytes, as the memory writer ends with the call. The view is taken while
// the TWriter is still alive, so the TWriter has to pass its bytes on at once rather than hold
// them until destruction.
std::string Written(const std::function<void(TWriter&)>& write) {
  MemoryWriter out;
  TWriter w(out);
  write(w);
  const auto v = out.View();
  return std::string(reinterpret_cast<const char*>(v.data()), v.size());
}

// The values sit on both sides of each limit. 127 fits one signed byte (tag 02), while 128 would
// read back as -128 there and so takes two (tag 03); 32768 likewise moves on to four (tag 04).
TEST(ComponentStream, IntegersTakeTheirSmallestForm) {
  struct Case {
    int32_t value;
    const char* bytes;
  };
  const Case cases[] = {
      {0, "02 00"},
      {-1, "02 FF"},
      {127, "02 7F"},
      {-128, "02 80"},
      {128, "03 80 00"},
      {-129, "03 7F FF"},
      {32767, "03 FF 7F"},
      {-32768, "03 00 80"},
      {32768, "04 00 80 00 00"},
      {-32769, "04 FF 7F FF FF"},
      {INT32_MIN, "04 00 00 00 80"},
      {INT32_MAX, "04 FF FF FF 7F"},
  };
  for (const Case& c : cases) {
    const std::string bytes = Written([&](TWriter& w) { w.WriteInteger(c.value); });
    EXPECT_EQ(Hex(bytes), c.bytes) << c.value;
    MemoryReader in(bytes);
    TReader r(in);
    EXPECT_EQ(r.ReadInteger(), c.value);
    // Catches a reader that returns the right number but leaves part of the payload unread, which
    // would shift every later value.
    EXPECT_TRUE(in.AtEnd());
  }
  // WriteInt64 also picks by value and not by argument type: -5 takes the one-byte form, and the
  // eight-byte tag 13 appears for 2^31, one above INT32_MAX.
  EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteInt64(-5); })), "02 FB");
  EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteInt64(int64_t{1} << 31); })),
            "13 00 00 00 80 00 00 00 00");
}

TEST(ComponentStream, ReaderAcceptsEveryIntegerForm) {
  // Three integers of 5, 3 and 9 bytes. The explicit length 17 is needed because the zero bytes
  // inside would otherwise end the string early.
  const std::string wide("\x04\x05\x00\x00\x00\x03\xFF\xFF\x13\x00\x00\x00\x00\x01\x00\x00\x00",
                         17);
  MemoryReader in(wide);
  TReader r(in);
  EXPECT_EQ(r.ReadInteger(), 5);              // not the smallest form, still read
  EXPECT_EQ(r.ReadFloat(), -1.0);             // a float may stand as an integer
  EXPECT_THROW(r.ReadInteger(), EReadError);  // 64 bits do not fit
  // 5 + 3 bytes were read before the refused value. The position must be back in front of its tag,
  // or the ReadInt64 below would start in the middle of the number.
  EXPECT_EQ(r.Position(), 8u);                // and nothing was consumed
  EXPECT_EQ(r.ReadInt64(), int64_t{1} << 32);
}

TEST(ComponentStream, StringsShortLongAndChars) {
  EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteString(""); })), "06 00");
  EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteString("Uloženo"); })),
            "06 07 55 6C 6F 9E 65 6E 6F");  // ž is 0x9E in Windows-1250
  // A zero byte is data like any other: the length 01 counts it, and nothing treats it as a
  // terminator.
  EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteChar('\0'); })), "06 01 00");

  // 255 is the largest length that one byte holds. One character more changes the tag from 06 to
  // 0C with a four-byte length, so the totals are 1 + 1 + 255 = 257 and 1 + 4 + 256 = 261.
  const std::string s255(255, 'a');
  const std::string s256(256, 'b');
  const std::string b255 = Written([&](TWriter& w) { w.WriteString(s255); });
  const std::string b256 = Written([&](TWriter& w) { w.WriteString(s256); });
  EXPECT_EQ(Hex(b255.substr(0, 2)), "06 FF");
  EXPECT_EQ(b255.size(), 257u);
  EXPECT_EQ(Hex(b256.substr(0, 5)), "0C 00 01 00 00");
  EXPECT_EQ(b256.size(), 261u);

  const std::string all = b255 + b256 + Written([](TWriter& w) {
                            w.WriteChar('x');
                            w.WriteString("ab");
                          });
  MemoryReader in(all);
  TReader r(in);
  EXPECT_EQ(r.ReadString(), s255);
  EXPECT_EQ(r.ReadString(), s256);
  EXPECT_EQ(r.ReadChar(), 'x');
  EXPECT_THROW(r.ReadChar(), EReadError);  // a char is a string of exactly one byte
}

// The two length fields count different things. After tag 12 it is 16-bit units, 4 for eight bytes
// of text; after tag 14 it is bytes, 5 for a two-byte and a three-byte character.
TEST(ComponentStream, WideAndUtf8StringsArriveInWindows1250) {
  // "Žluť" as UTF-16LE and "ř€" as UTF-8; the euro sign is 0x80 in Windows-1250.
  const std::string bytes(
      "\x12\x04\x00\x00\x00\x7D\x01\x6C\x00\x75\x00\x65\x01"
      "\x14\x05\x00\x00\x00\xC5\x99\xE2\x82\xAC",
      23);
  MemoryReader in(bytes);
  TReader r(in);
  EXPECT_EQ(r.ReadString(), "Žluť");
  EXPECT_EQ(r.ReadString(), "ř€");
}

TEST(ComponentStream, FloatsAreTenByteExtended) {
  EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteFloat(1.0); })),
            "05 00 00 00 00 00 00 00 80 FF 3F");
  // The last two bytes, BFFB, are the sign bit and exponent 3FFB, which is -4 after the bias of
  // 3FFF: 0.1 is 1.6 / 16. The significand ends in zero bits because a double fills only 53 of its
  // 64.
  EXPECT_EQ(Hex(Written([](TWriter& w) { w.WriteFloat(-0.1); })),
            "05 00 D0 CC CC CC CC CC CC FB BF");
  // The edges of the double range: both zeros, the smallest subnormal and infinity. Widening to
  // ten bytes and narrowing again must change none of them.
  const double values[] = {0.0, -0.0, 3.141592653589793, 1e300, -4.9e-324, INFINITY};
  for (double d : values) {
    const std::string bytes = Written([&](TWriter& w) { w.WriteFloat(d); });
    MemoryReader in(bytes);
    TReader r(in);
    const double back = r.ReadFloat();
    // The sign needs its own check, since -0.0 == 0.0 holds and the comparison below would accept
    // a lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(d));
    EXPECT_EQ(back, d);
  }
  MemoryReader in(Written([](TWriter& w) { w.WriteString("1.5"); }));
  TReader r(in);
  EXPECT_THROW(r.ReadFloat(), EReadError);
}

TEST(ComponentStream, IdentifiersAndBooleans) {
  struct Case {
    const char* ident;
    const char* bytes;
    const char* read;
  };
  // Four names have one-byte tags of their own and match whatever their case, so the spelling
  // given is not kept: "TRUE" is stored as 09 and comes back as "True". Other names keep their
  // text.
  const Case cases[] = {
      {"psDot", "07 05 70 73 44 6F 74", "psDot"},
      {"false", "08", "False"},
      {"TRUE", "09", "True"},
      {"Nil", "0D", "nil"},
      {"null", "00", "Null"},
  };
  for (const Case& c : cases) {
    const std::string bytes = Written([&](TWriter& w) { w.WriteIdent(c.ident); });
    EXPECT_EQ(Hex(bytes), c.bytes) << c.ident;
    MemoryReader in(bytes);
    TReader r(in);
    EXPECT_EQ(r.ReadIdent(), c.read);
  }
  // An identifier has a one-byte length and, unlike a string, no long form to move to, so 256
  // characters are refused and not cut.
  EXPECT_THROW(Written([](TWriter& w) { w.WriteIdent(std::string(256, 'i')); }), EWriteError);

  const std::string flags = Written([](TWriter& w) {
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteInteger(1);
  });
  EXPECT_EQ(Hex(flags), "09 08 02 01");
  MemoryReader in(flags);
  TReader r(in);
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_THROW(r.ReadBoolean(), EReadError);  // an integer is not taken for a boolean
}

TEST(ComponentStream, SignatureAndLists) {
  const std::string bytes = Written([](TWriter& w) {
    w.WriteSignature();
    w.WriteListBegin();
    w.WriteInteger(7);
    w.WriteListEnd();
  });
  EXPECT_EQ(Hex(bytes), "54 50 46 30 01 02 07 00");
  MemoryReader in(bytes);
  TReader r(in);
  r.ReadSignature();
  r.ReadListBegin();
  EXPECT_FALSE(r.EndOfList());
  EXPECT_EQ(r.ReadInteger(), 7);
  // EndOfList only looks at the next byte. The end mark stays in the stream until ReadListEnd
  // takes it, so the two calls belong together.
  EXPECT_TRUE(r.EndOfList());
  r.ReadListEnd();
  EXPECT_THROW(r.EndOfList(), EReadError);  // a stream that ends inside a list

  // A wrong signature and one cut short must give the same message, so a caller need not tell them
  // apart.
  for (const std::string& other : {std::string("ULM0\x01\x00", 6), std::string("TP")}) {
    MemoryReader in2(other);
    TReader r2(in2);
    try {
      r2.ReadSignature();
      ADD_FAILURE() << "accepted " << other;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), "Invalid stream format");
    }
  }
  MemoryReader in3(std::string_view("ULM0\x01", 5));
  TReader r3(in3);
  // The raw read returns the four bytes without judging them, which leaves the caller to decide on
  // the format. The next byte is 01, a list start, so ReadListEnd must refuse it.
  EXPECT_EQ(r3.ReadRawSignature(), "ULM0");
  EXPECT_THROW(r3.ReadListEnd(), EReadError);
  // A signature has no length field; readers take four bytes, so a three-character one is refused
  // when written.
  EXPECT_THROW(Written([](TWriter& w) { w.WriteSignature("ULM"); }), EWriteError);
}

// The smallest model file written with the codec: a root owner entity without children and
// with two listed properties, byte for byte as the layout describes it.
TEST(ComponentStream, GoldenBytesOfASmallModelFile) {
  const std::string bytes = Written([](TWriter& w) {
    w.WriteSignature("ULM0");
    w.WriteString("G ULMAR");
    w.WriteString("4.0 BETA");
    w.WriteString("No comment");
    w.WriteListBegin();
    w.WriteInteger(-1);  // class record
    w.WriteString("TOwnerEntity");
    w.WriteInteger(0);
    // Names and numbers alternate without a count in front; the end mark alone closes the pairs.
    // The names are ordinary tagged strings here.
    w.WriteListBegin();
    w.WriteString("ID");
    w.WriteInteger(1);
    w.WriteString("Name");
    w.WriteInteger(10);
    w.WriteListEnd();
    w.WriteInteger(0);  // element record: class 0, element 0
    w.WriteInteger(0);
    w.WriteListBegin();
    w.WriteListEnd();
    w.WriteInteger(0);  // no children
    w.WriteListEnd();
  });
  // Compared with fixed bytes and not read back, so that the same change made in both writer and
  // reader still fails here.
  EXPECT_EQ(Hex(bytes),
            "55 4C 4D 30 "
            "06 07 47 20 55 4C 4D 41 52 "
            "06 08 34 2E 30 20 42 45 54 41 "
            "06 0A 4E 6F 20 63 6F 6D 6D 65 6E 74 "
            "01 "
            "02 FF 06 0C 54 4F 77 6E 65 72 45 6E 74 69 74 79 02 00 "
            "01 06 02 49 44 02 01 06 04 4E 61 6D 65 02 0A 00 "
            "02 00 02 00 01 00 02 00 "
            "00");
}

// Damaged or hostile bytes: each gives EReadError, none reads past the end or allocates
// what a length field claims.
TEST(ComponentStream, DamagedStreamsRaiseReadErrors) {
  // Each entry promises more than it holds. The short string claims 5 bytes and has 1; the set has
  // the name "ab" but not the empty name that closes it; the list has two integers but no end
  // mark.
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"short string cut", std::string("\x06\x05\x41", 3)},
      {"long string of 4 GB", std::string("\x0C\xFF\xFF\xFF\xFF\x41", 6)},
      {"wide string of 2G units", std::string("\x12\xFF\xFF\xFF\x7F", 5)},
      {"binary cut", std::string("\x0A\x02\x00\x00\x00\x01", 6)},
      {"extended cut", std::string("\x05\x00\x00\x00", 4)},
      {"int16 cut", std::string("\x03\x01", 2)},
      {"int32 cut", std::string("\x04\x01\x02", 3)},
      {"set without end", std::string("\x0B\x02\x61\x62", 4)},
      {"unknown tag", std::string("\x2A", 1)},
      {"list without end", std::string("\x01\x02\x01\x02\x02", 5)},
      {"collection cut", std::string("\x0E\x01\x03\x61\x62\x63", 6)},
  };
  for (const Case& c : cases) {
    MemoryReader in(c.bytes);
    TReader r(in);
    EXPECT_THROW(r.SkipValue(), EReadError) << c.what;
  }
  // Nesting is bounded.
  const std::string deep = std::string(TReader::kMaxSkipDepth + 1, '\x01') +
                           std::string(TReader::kMaxSkipDepth + 1, '\x00');
  MemoryReader in(deep);
  TReader r(in);
  // All the lists are properly closed, so the depth, one above kMaxSkipDepth, is the only reason
  // to refuse.
  EXPECT_THROW(r.SkipValue(), EReadError);
  // Exactly the permitted depth. The integer 7 behind it shows that the skip stops right after the
  // outermost end mark.
  const std::string fine = std::string(TReader::kMaxSkipDepth, '\x01') +
                           std::string(TReader::kMaxSkipDepth, '\x00') + "\x02\x07";
  MemoryReader in2(fine);
  TReader r2(in2);
  r2.SkipValue();
  EXPECT_EQ(r2.ReadInteger(), 7);
}

// One value of every scalar tag, read by its own tag and written back to the same bytes.
TEST(ComponentStream, EveryScalarValueSurvivesARoundTrip) {
  static const char kBytes[] =
      "\x02\x85"                                      // int8
      "\x03\x05\x00"                                  // int16 holding what fits in int8: kept
      "\x04\x01\x00\x00\x00"                          // int32
      "\x13\x00\x00\x00\x00\x00\x00\x00\x80"          // int64
      "\x05\x01\x00\x00\x00\x00\x00\x00\x80\xFF\x3F"  // extended, no double holds it
      "\x06\x02\x61\x62"                              // string
      "\x07\x05\x63\x6C\x52\x65\x64"                  // ident
      "\x08\x09\x0D\x00"                              // false, true, nil, null
      "\x0A\x03\x00\x00\x00\x00\xFF\x10"              // binary
      "\x0B\x04\x66\x73\x42\x6F\x02\x66\x62\x00"      // set
      "\x0C\x01\x00\x00\x00\x7A"                      // long string
      "\x0F\x00\x00\xC0\x3F"                          // single
      "\x10\x10\x27\x00\x00\x00\x00\x00\x00"          // currency
      "\x11\x00\x00\x00\x00\x00\x00\xF0\x3F"          // date
      "\x12\x01\x00\x00\x00\x0D\x01"                  // wide string
      "\x14\x02\x00\x00\x00\xC5\xA1";                 // UTF-8 string
  // sizeof keeps the zero bytes that a string length would stop at; the 1 taken off is the
  // terminator the compiler adds.
  const std::string bytes(kBytes, sizeof kBytes - 1);
  MemoryReader in(bytes);
  TReader r(in);
  MemoryWriter out;
  TWriter w(out);
  // Each item has to remember its tag as well as its value: the 5 stored as 03 05 00 must not
  // shrink to 02 05, as WriteInteger would make it.
  std::vector<StreamValue> values;
  while (!in.AtEnd()) values.push_back(r.ReadValueItem());
  for (const StreamValue& v : values) w.WriteValueItem(v);
  const auto v = out.View();
  EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(v.data()), v.size())), Hex(bytes));

  ASSERT_EQ(values.size(), 19u);
  // The byte 85 is 133 unsigned, so as a signed byte it is 133 - 256 = -123.
  EXPECT_EQ(values[0].Integer, -123);
  EXPECT_EQ(values[3].Integer, INT64_MIN);
  // Checked through the significand because a conversion to double would round the lowest bit away
  // and leave plain 1.0.
  EXPECT_EQ(values[4].Extended.Significand(), 0x8000000000000001u);
  EXPECT_EQ(values[6].Text, "clRed");
  EXPECT_EQ(values[11].Text, std::string("\x00\xFF\x10", 3));
  // Names in a set are a length byte and text, without tags; an empty name, the single 00, ends
  // the set and is not returned.
  EXPECT_EQ(values[12].Names, (std::vector<std::string>{"fsBo", "fb"}));
  EXPECT_EQ(values[14].Float, 1.5);
  EXPECT_EQ(values[15].Integer, 10000);  // currency 1.0000
  EXPECT_EQ(values[16].Float, 1.0);
  EXPECT_TRUE(IsStringValue(values[17].Type));
  EXPECT_TRUE(IsIntegerValue(values[1].Type));
}

TEST(ComponentStream, SkipPassesOverNestedListsAndCollections) {
  const std::string bytes(
      "\x01\x02\x01\x01\x06\x01\x78\x00\x05\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F\x00"
      "\x0E\x02\x03\x01\x04\x4E\x61\x6D\x65\x06\x01\x61\x00\x01\x00\x00"
      "\x02\x2A",
      38);
  MemoryReader in(bytes);
  TReader r(in);
  r.SkipValue();  // the list
  // The outer list is 1 + 2 + 5 + 11 + 1 bytes: start, integer, inner list, float, end. Stopping
  // at the inner list's end mark would give 8.
  EXPECT_EQ(r.Position(), 20u);
  // Property names in an item have no tag, only length and text (04 "Name"), while the value after
  // them is tagged. A skip that took 04 for an int32 tag would lose its place.
  r.SkipValue();  // the collection: an item with an order and a property, an empty item
  EXPECT_EQ(r.ReadInteger(), 42);
  MemoryReader in2(std::string_view("\x01\x00", 2));
  TReader r2(in2);
  EXPECT_THROW(r2.ReadValueItem(), EReadError);  // lists are the caller's to walk
}

TEST(ComponentStream, WorksOverFilesWithTinyBuffers) {
  testing::ScratchDir dir;
  const std::string file = dir.File("stream.bin");
  const auto write_all = [](TWriter& w) {
    w.WriteSignature();
    w.WriteListBegin();
    // The steps reach all three integer sizes (-70000, 1000, 0), and the string length passes 255
    // at i = 86, so both string forms cross the buffers.
    for (int i = 0; i < 200; ++i) {
      w.WriteInteger(i * 1000 - 70000);
      w.WriteFloat(i / 7.0);
      w.WriteString(std::string(static_cast<size_t>(i * 3), static_cast<char>('A' + i % 26)));
    }
    w.WriteListEnd();
  };
  {
    // Seven bytes here and five for the reader are both less than a ten-byte float, so a single
    // value has to span several buffer fills.
    FileWriter out(file, 7);
    TWriter w(out);
    write_all(w);
    out.Commit();
  }
  // The same callback writes to memory, so any difference comes from the file buffering.
  EXPECT_EQ(testing::ScratchDir::Contents(file), Written(write_all));

  FileReader in(file, 5);
  TReader r(in);
  r.ReadSignature();
  r.ReadListBegin();
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(r.ReadInteger(), i * 1000 - 70000);
    ASSERT_EQ(r.ReadFloat(), i / 7.0);
    ASSERT_EQ(r.ReadString().size(), static_cast<size_t>(i * 3));
  }
  EXPECT_TRUE(r.EndOfList());
  r.ReadListEnd();
  // Holds only once ReadListEnd has consumed the final mark; at EndOfList the position is still
  // one byte short.
  EXPECT_EQ(r.Position(), r.Size());
}

}  // namespace
}  // namespace ulmar
