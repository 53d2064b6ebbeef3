#pragma once
// The record layouts of the sister product's block files, decoded from and encoded into
// their bytes field by field. Coordinates stay as the block stores them (world values); the
// negation into the model's internal values is the caller's, through the helpers at the end.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/plane/double_coord.h"
#include "model/classes/published_property.h"
#include "platform/streams/real48.h"

namespace ulmar {

constexpr int kCrdRecordSize = 12;
constexpr int kLinRecordSize = 103;
constexpr int kAreRecordSize = 71;
constexpr int kPntRecordSize = 35;
constexpr int kTbxRecordSize = 85;

// Flag bits, bit n for element n of the set.
enum TLinAtribBit : uint8_t {
  ZrusenaL = 1 << 0,
  Netopologicka = 1 << 1,
  lnKrivka = 1 << 2,
  lnKruznice = 1 << 3,
  lnFerguson = 1 << 4,
  lnElipsa = 1 << 5,
  lnOblouk = 1 << 6,
  lnCoons = 1 << 7,
};
enum TPlochAtribBit : uint8_t {
  NeosetrenaP = 1 << 0,
  PlochaBezVazby = 1 << 1,
  ZrusenaP = 1 << 2,
  PAtr4 = 1 << 3,
  PAtr5 = 1 << 4,
  PAtr6 = 1 << 5,
};
enum TBodAtribBit : uint8_t { ZrusenB = 1 << 0 };
enum TTextAtribBit : uint8_t { ZrusenT = 1 << 0, OkT = 1 << 1, txtZmena = 1 << 2, T30 = 1 << 3 };
// The element names of the text flags, for the text element's published set.
template <>
struct EnumTraits<TTextAtribBit> {
  static constexpr const char* TypeName = "TTextAtribElement";
  static const std::vector<std::string>& Names();
};
using TLinAtrib = uint8_t;
using TPlochAtrib = uint8_t;
using TBodAtrib = uint8_t;
using TTextAtrib = uint8_t;

// The block file's point and rectangle, x first; the plane mathematics has records of the
// same names with other field orders, so these live apart and are named here.
namespace block_file {
struct TSour {
  double X = 0;
  double Y = 0;
  bool operator==(const TSour&) const = default;
};

struct TObdelnik {
  double Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;
  bool operator==(const TObdelnik&) const = default;
};
}  // namespace block_file
using block_file::TObdelnik;
using block_file::TSour;

struct TDrziSeLink {
  int32_t Line = -1;
  bool Orientation = false;
  bool operator==(const TDrziSeLink&) const = default;
};
// Four links; the default is NedrziSe: no links.
struct TDrziSe {
  std::array<TDrziSeLink, 4> Links{};
  bool operator==(const TDrziSe&) const = default;
};
inline const TDrziSe NedrziSe{};

struct TLin {
  int32_t Cislo = 0;
  int16_t Druh = 0;
  uint8_t Presnost = 0;
  TLinAtrib Atrib = 0;
  bool Vyber = false;
  int16_t Barva = 0;
  int16_t Znacka = 0;
  int16_t Symbol = 0;  // 1000 and above: a line symbol
  std::array<uint8_t, 4> Reserved{};
  int32_t FirstCrd = 0;
  int32_t LastCrd = 0;
  TDrziSe DrziSe;
  int32_t LeftArea = 0;
  int32_t RightArea = 0;
  double Delka = 0;
  TObdelnik Obdelnik;
  TSour Ref;
  double Angle = 0;  // radians
  bool operator==(const TLin&) const = default;
};

struct TPlocha {
  int32_t Cislo = 0;
  int16_t Druh = 0;
  TPlochAtrib Atrib = 0;
  bool Vyber = false;
  int16_t Barva = 0;
  int16_t Znacka = 0;
  std::array<uint8_t, 4> Reserved1{};
  int32_t LineNo = 0;
  std::array<uint8_t, 4> Reserved2{};
  bool HasChildren = false;
  int32_t PaterNo = 0;  // 0 or less: none
  TSour Ref;
  TObdelnik Obdelnik;
  double Plocha = 0;  // square model units, holes included
  bool operator==(const TPlocha&) const = default;
};

struct TBod {
  int32_t Cislo = 0;
  int16_t Druh = 0;
  uint8_t Presnost = 0;
  TBodAtrib Atrib = 0;
  bool Vyber = false;
  int16_t Barva = 0;
  int16_t Znacka = 0;
  std::array<uint8_t, 4> Reserved{};
  double X = 0;
  double Y = 0;
  double Angle = 0;  // radians
  bool operator==(const TBod&) const = default;
};

struct TTextBox {
  int32_t Cislo = 0;
  int16_t Druh = 0;
  bool Vyber = false;
  std::array<uint8_t, 4> Reserved1{};
  TTextAtrib Atrib = 0;
  uint8_t TextMode = 0;
  uint8_t FenraFont = 0;
  double X = 0;
  double Y = 0;
  double Height = 0;
  double WidthCoef = 0;
  double Direction = 0;
  uint8_t Byte44 = 1;  // written as 1, not read by the system
  double Slope = 0;    // degrees
  double Distance = 0;
  int16_t Barva = 0;
  int16_t Znacka = 0;
  std::array<uint8_t, 24> Reserved2{};
  bool operator==(const TTextBox&) const = default;
};

// Decoding reads exactly the record's size from p; encoding writes it. Reals that a 6-byte
// real cannot hold raise EOverflow (EInvalidOp for NaN) before anything is written.
TSour DecodeSour(const uint8_t* p);
void EncodeSour(uint8_t* p, const TSour& s);
TObdelnik DecodeObdelnik(const uint8_t* p);
void EncodeObdelnik(uint8_t* p, const TObdelnik& r);
TDrziSe DecodeDrziSe(const uint8_t* p);
void EncodeDrziSe(uint8_t* p, const TDrziSe& d);
TLin DecodeLin(const uint8_t* p);
void EncodeLin(uint8_t* p, const TLin& r);
TPlocha DecodePlocha(const uint8_t* p);
void EncodePlocha(uint8_t* p, const TPlocha& r);
TBod DecodeBod(const uint8_t* p);
void EncodeBod(uint8_t* p, const TBod& r);
TTextBox DecodeTextBox(const uint8_t* p);
void EncodeTextBox(uint8_t* p, const TTextBox& r);

double ReadReal48(const uint8_t* p);
void WriteReal48(uint8_t* p, double value);

// Only regular area records are read as areas.
bool RegulerniPlocha(const TPlocha& area);

// The model keeps block coordinates negated on both axes.
inline double WorldToInternal(double world) { return -world; }
inline double InternalToWorld(double internal) { return -internal; }
// MaxX = -Xmin, MaxY = -Ymin, MinX = -Xmax, MinY = -Ymax.
TDoubleRect ObdelnikToInternal(const TObdelnik& r);
TObdelnik InternalToObdelnik(const TDoubleRect& r);

}  // namespace ulmar
