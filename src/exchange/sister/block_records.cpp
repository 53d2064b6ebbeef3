/*
 * Converts between the packed bytes of the block files and the record structs. Each Decode and
 * Encode pair uses the same fixed offsets, so a layout change has to be made in both and in the
 * size constant. The larger records are built from the point, rectangle and link codecs. Encoders
 * test their reals before storing the first byte, so a value that does not fit leaves the buffer
 * untouched. The rectangle helpers at the end handle the change of sign between block and model.
 */
#include "exchange/sister/block_records.h"

#include <algorithm>
#include <cstring>

#include "platform/streams/binary_io.h"

namespace ulmar {

// The order is the bit order of TTextAtribBit: index 2, "txtZmena", belongs to 1 << 2. Reordering
// the list would rename the flags.
const std::vector<std::string>& EnumTraits<TTextAtribBit>::Names() {
  static const std::vector<std::string> names{"ZrusenT", "OkT", "txtZmena", "T30"};
  return names;
}

double ReadReal48(const uint8_t* p) {
  Real48::Bytes bytes;
  std::copy(p, p + 6, bytes.begin());
  return Real48::FromBytes(bytes);
}

void WriteReal48(uint8_t* p, double value) {
  const Real48 r(value);
  std::copy(r.ToBytes().begin(), r.ToBytes().end(), p);
}

namespace {

// Checks every real of a record before its bytes are touched: a failed conversion leaves the
// buffer as it was.
template <class... D>
void CheckReals(D... values) {
  (static_cast<void>(Real48(values)), ...);
}

// Fields sit at odd offsets, for example a 32-bit number at byte 19 of a line, so they are loaded
// from bytes and not through a struct laid over the buffer.
int16_t I16(const uint8_t* p) { return LoadLE<int16_t>(p); }
int32_t I32(const uint8_t* p) { return LoadLE<int32_t>(p); }
void PutI16(uint8_t* p, int16_t v) { StoreLE<int16_t>(p, v); }
void PutI32(uint8_t* p, int32_t v) { StoreLE<int32_t>(p, v); }
// Any nonzero byte reads as true, and PutBool writes true as 1; a stored 5 thus comes back as 1
// after decoding and encoding.
bool Bool(const uint8_t* p) { return *p != 0; }
void PutBool(uint8_t* p, bool v) { *p = v ? 1 : 0; }

// Reserved bytes are carried along unread, so that a record decoded and encoded again keeps them.
template <size_t N>
std::array<uint8_t, N> Raw(const uint8_t* p) {
  std::array<uint8_t, N> a;
  std::copy(p, p + N, a.begin());
  return a;
}
template <size_t N>
void PutRaw(uint8_t* p, const std::array<uint8_t, N>& a) {
  std::copy(a.begin(), a.end(), p);
}

}  // namespace

TSour DecodeSour(const uint8_t* p) { return {ReadReal48(p), ReadReal48(p + 6)}; }

void EncodeSour(uint8_t* p, const TSour& s) {
  // Both are tested up front; otherwise a bad Y would be noticed with X already overwritten.
  CheckReals(s.X, s.Y);
  WriteReal48(p, s.X);
  WriteReal48(p + 6, s.Y);
}

TObdelnik DecodeObdelnik(const uint8_t* p) {
  return {ReadReal48(p), ReadReal48(p + 6), ReadReal48(p + 12), ReadReal48(p + 18)};
}

void EncodeObdelnik(uint8_t* p, const TObdelnik& r) {
  CheckReals(r.Xmin, r.Ymin, r.Xmax, r.Ymax);
  WriteReal48(p, r.Xmin);
  WriteReal48(p + 6, r.Ymin);
  WriteReal48(p + 12, r.Xmax);
  WriteReal48(p + 18, r.Ymax);
}

// A link takes 5 bytes, a 32-bit line number and a flag: link 2 has its number at bytes 10 to 13
// and its flag at 14. Four links fill 20 bytes.
TDrziSe DecodeDrziSe(const uint8_t* p) {
  TDrziSe d;
  for (int i = 0; i < 4; ++i) d.Links[i] = {I32(p + 5 * i), Bool(p + 5 * i + 4)};
  return d;
}

void EncodeDrziSe(uint8_t* p, const TDrziSe& d) {
  for (int i = 0; i < 4; ++i) {
    PutI32(p + 5 * i, d.Links[i].Line);
    PutBool(p + 5 * i + 4, d.Links[i].Orientation);
  }
}

// The nested parts set the later offsets: links 27 + 20 = 47, rectangle 61 + 24 = 85, reference
// point 85 + 12 = 97, and the angle ends at 103, which is kLinRecordSize.
TLin DecodeLin(const uint8_t* p) {
  TLin r;
  r.Cislo = I32(p);
  r.Druh = I16(p + 4);
  r.Presnost = p[6];
  r.Atrib = p[7];
  r.Vyber = Bool(p + 8);
  r.Barva = I16(p + 9);
  r.Znacka = I16(p + 11);
  r.Symbol = I16(p + 13);
  r.Reserved = Raw<4>(p + 15);
  r.FirstCrd = I32(p + 19);
  r.LastCrd = I32(p + 23);
  r.DrziSe = DecodeDrziSe(p + 27);
  r.LeftArea = I32(p + 47);
  r.RightArea = I32(p + 51);
  r.Delka = ReadReal48(p + 55);
  r.Obdelnik = DecodeObdelnik(p + 61);
  r.Ref = DecodeSour(p + 85);
  r.Angle = ReadReal48(p + 97);
  return r;
}

void EncodeLin(uint8_t* p, const TLin& r) {
  const TObdelnik& o = r.Obdelnik;
  // Covers the reals of the nested rectangle and point as well. Their own encoders test them
  // again, but by then the leading fields would already be written.
  CheckReals(r.Delka, o.Xmin, o.Ymin, o.Xmax, o.Ymax, r.Ref.X, r.Ref.Y, r.Angle);
  PutI32(p, r.Cislo);
  PutI16(p + 4, r.Druh);
  p[6] = r.Presnost;
  p[7] = r.Atrib;
  PutBool(p + 8, r.Vyber);
  PutI16(p + 9, r.Barva);
  PutI16(p + 11, r.Znacka);
  PutI16(p + 13, r.Symbol);
  PutRaw(p + 15, r.Reserved);
  PutI32(p + 19, r.FirstCrd);
  PutI32(p + 23, r.LastCrd);
  EncodeDrziSe(p + 27, r.DrziSe);
  PutI32(p + 47, r.LeftArea);
  PutI32(p + 51, r.RightArea);
  WriteReal48(p + 55, r.Delka);
  EncodeObdelnik(p + 61, r.Obdelnik);
  EncodeSour(p + 85, r.Ref);
  WriteReal48(p + 97, r.Angle);
}

// There is no Presnost byte here, so from Atrib on the fields lie one byte earlier than in a line
// record. The last real ends at 65 + 6 = 71, which is kAreRecordSize.
TPlocha DecodePlocha(const uint8_t* p) {
  TPlocha r;
  r.Cislo = I32(p);
  r.Druh = I16(p + 4);
  r.Atrib = p[6];
  r.Vyber = Bool(p + 7);
  r.Barva = I16(p + 8);
  r.Znacka = I16(p + 10);
  r.Reserved1 = Raw<4>(p + 12);
  r.LineNo = I32(p + 16);
  r.Reserved2 = Raw<4>(p + 20);
  r.HasChildren = Bool(p + 24);
  r.PaterNo = I32(p + 25);
  r.Ref = DecodeSour(p + 29);
  r.Obdelnik = DecodeObdelnik(p + 41);
  r.Plocha = ReadReal48(p + 65);
  return r;
}

void EncodePlocha(uint8_t* p, const TPlocha& r) {
  const TObdelnik& o = r.Obdelnik;
  CheckReals(r.Ref.X, r.Ref.Y, o.Xmin, o.Ymin, o.Xmax, o.Ymax, r.Plocha);
  PutI32(p, r.Cislo);
  PutI16(p + 4, r.Druh);
  p[6] = r.Atrib;
  PutBool(p + 7, r.Vyber);
  PutI16(p + 8, r.Barva);
  PutI16(p + 10, r.Znacka);
  PutRaw(p + 12, r.Reserved1);
  PutI32(p + 16, r.LineNo);
  PutRaw(p + 20, r.Reserved2);
  PutBool(p + 24, r.HasChildren);
  PutI32(p + 25, r.PaterNo);
  EncodeSour(p + 29, r.Ref);
  EncodeObdelnik(p + 41, r.Obdelnik);
  WriteReal48(p + 65, r.Plocha);
}

// Three reals follow the reserved bytes, at 17, 23 and 29, and the record ends at 35, which is
// kPntRecordSize.
TBod DecodeBod(const uint8_t* p) {
  TBod r;
  r.Cislo = I32(p);
  r.Druh = I16(p + 4);
  r.Presnost = p[6];
  r.Atrib = p[7];
  r.Vyber = Bool(p + 8);
  r.Barva = I16(p + 9);
  r.Znacka = I16(p + 11);
  r.Reserved = Raw<4>(p + 13);
  r.X = ReadReal48(p + 17);
  r.Y = ReadReal48(p + 23);
  r.Angle = ReadReal48(p + 29);
  return r;
}

void EncodeBod(uint8_t* p, const TBod& r) {
  CheckReals(r.X, r.Y, r.Angle);
  PutI32(p, r.Cislo);
  PutI16(p + 4, r.Druh);
  p[6] = r.Presnost;
  p[7] = r.Atrib;
  PutBool(p + 8, r.Vyber);
  PutI16(p + 9, r.Barva);
  PutI16(p + 11, r.Znacka);
  PutRaw(p + 13, r.Reserved);
  WriteReal48(p + 17, r.X);
  WriteReal48(p + 23, r.Y);
  WriteReal48(p + 29, r.Angle);
}

TTextBox DecodeTextBox(const uint8_t* p) {
  TTextBox r;
  r.Cislo = I32(p);
  r.Druh = I16(p + 4);
  r.Vyber = Bool(p + 6);
  r.Reserved1 = Raw<4>(p + 7);
  r.Atrib = p[11];
  r.TextMode = p[12];
  r.FenraFont = p[13];
  r.X = ReadReal48(p + 14);
  r.Y = ReadReal48(p + 20);
  r.Height = ReadReal48(p + 26);
  r.WidthCoef = ReadReal48(p + 32);
  r.Direction = ReadReal48(p + 38);
  // A single byte between the reals: five of them fill 14 to 43, and the next starts at 45, not
  // 44.
  r.Byte44 = p[44];
  r.Slope = ReadReal48(p + 45);
  r.Distance = ReadReal48(p + 51);
  r.Barva = I16(p + 57);
  r.Znacka = I16(p + 59);
  r.Reserved2 = Raw<24>(p + 61);
  return r;
}

void EncodeTextBox(uint8_t* p, const TTextBox& r) {
  // A real added to the record must be added to this list too, or its failure would leave the
  // buffer half written.
  CheckReals(r.X, r.Y, r.Height, r.WidthCoef, r.Direction, r.Slope, r.Distance);
  PutI32(p, r.Cislo);
  PutI16(p + 4, r.Druh);
  PutBool(p + 6, r.Vyber);
  PutRaw(p + 7, r.Reserved1);
  p[11] = r.Atrib;
  p[12] = r.TextMode;
  p[13] = r.FenraFont;
  WriteReal48(p + 14, r.X);
  WriteReal48(p + 20, r.Y);
  WriteReal48(p + 26, r.Height);
  WriteReal48(p + 32, r.WidthCoef);
  WriteReal48(p + 38, r.Direction);
  p[44] = r.Byte44;
  WriteReal48(p + 45, r.Slope);
  WriteReal48(p + 51, r.Distance);
  PutI16(p + 57, r.Barva);
  PutI16(p + 59, r.Znacka);
  PutRaw(p + 61, r.Reserved2);
}

// The three flags make the mask 7, so Atrib 8 (PAtr4) passes and 9 (PAtr4 with NeosetrenaP) does
// not. A zero or negative size fails as well.
bool RegulerniPlocha(const TPlocha& area) {
  return (area.Atrib & (NeosetrenaP | PlochaBezVazby | ZrusenaP)) == 0 && area.Plocha > 0.001;
}

// Negation swaps the ends of each axis, so the maxima are passed first to become the minima: X
// from 10 to 30 becomes -30 to -10.
TDoubleRect ObdelnikToInternal(const TObdelnik& r) {
  return {WorldToInternal(r.Xmax), WorldToInternal(r.Ymax), WorldToInternal(r.Xmin),
          WorldToInternal(r.Ymin)};
}

// The inverse swap: MaxX = -10 gives Xmin = 10, and MinX = -30 gives Xmax = 30.
TObdelnik InternalToObdelnik(const TDoubleRect& r) {
  return {InternalToWorld(r.MaxX), InternalToWorld(r.MaxY), InternalToWorld(r.MinX),
          InternalToWorld(r.MinY)};
}

}  // namespace ulmar
