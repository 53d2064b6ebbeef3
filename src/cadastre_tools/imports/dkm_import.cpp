/*
 * Turns the line records of a DKM text into boundary lines and parcel-number texts for the parcel
 * builder it derives from. ReadData drives the run: ReadFile cuts the file at newlines and hands
 * each piece to ProcessLine, which remembers the level, the origin and the open line between
 * calls. A boundary grows in line_ from StartLineElement through AppendVertex to
 * FinishLineElement, and becomes a model line only at that last step. ReadFile, ProcessLine and
 * ProcessAfterRead are virtual, so a subclass can read another format and keep the sequence.
 */
#include "cadastre_tools/imports/dkm_import.h"

#include <cstring>

#include "exchange/sister/fenra_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/text_helpers.h"
#include "platform/application/application.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateParcelModelFromDKM, "t_parcelmodelfromdkm")

namespace {

// The tokens of a record: runs of characters other than NUL, tab and blank; past the last
// one an empty token.
class Tokens {
public:
  // Keeps a reference to the line, so the string must outlive the Tokens object.
  explicit Tokens(const std::string& line) : line_(line) {}
  std::string Next() {
    while (pos_ < line_.size() && IsGap(line_[pos_])) ++pos_;
    const size_t start = pos_;
    while (pos_ < line_.size() && !IsGap(line_[pos_])) ++pos_;
    return line_.substr(start, pos_ - start);
  }
  bool AtEnd() {
    while (pos_ < line_.size() && IsGap(line_[pos_])) ++pos_;
    return pos_ >= line_.size();
  }
  double Number() { return StrToFloatDef(Next(), 0.0); }
  // A "name=value" token; false (and nothing read further) without "=".
  bool Parameter(std::string& name, std::string& value) {
    // The token is used up even when it has no "=", so a loop over Parameter ends at the first
    // plain token and cannot go back to it.
    const std::string token = Next();
    const size_t eq = token.find('=');
    if (eq == std::string::npos) return false;
    name = BezVnejsichMezer(token.substr(0, eq));
    value = BezVnejsichMezer(token.substr(eq + 1));
    return true;
  }

private:
  static bool IsGap(char c) { return c == '\0' || c == '\t' || c == ' ' || c == '\r'; }
  const std::string& line_;
  size_t pos_ = 0;
};

int32_t IntOr(const std::string& text, int32_t fallback) {
  // A number that parses but does not fit 32 bits yields the fallback too: "3000000000" with
  // fallback 0 gives 0.
  const int64_t v = StrToIntDef(text, fallback);
  return v < INT32_MIN || v > INT32_MAX ? fallback : static_cast<int32_t>(v);
}

}  // namespace

void TCreateParcelModelFromDKM::BeforeDestruction() {
  // A line that was never finished is still owned here.
  if (line_) line_->Free();
  line_ = nullptr;
  TCreateParcelModelFromDGN::BeforeDestruction();
}

void TCreateParcelModelFromDKM::OpenFile() {
  TCreateParcelModelFromDGN::OpenFile();
  // Checked before anything is read, so a wrong second name is reported before the first file is
  // processed.
  if (Error < 1 && !FileName1.empty() && !FileExists(FileName1))
    Fail("Soubor " + DisplayPath(FileName1) + " neexistuje .. KONEC!");
}

void TCreateParcelModelFromDKM::ReadData() {
  NewTexts("TXTs");
  ReadFile(FileName);
  if (Error < 1 && !FileName1.empty()) {
    EndProgress();
    Application().ProcessMessages();
    StartProgress("Import Parcel z " + DisplayPath(FileName1), 0, 0);
    SetProgressText("Soubor č.2...");
    Application().ProcessMessages();
    ReadFile(FileName1);
  }
  // Nothing below runs after a failure in either file. ProcessAfterRead comes first because a
  // subclass may create its lines only there, and the rectangle of LIN_PAR is taken from them.
  if (Error >= 1) return;
  ProcessAfterRead();
  RunUserDialog();
  Transform();
  RecomputeRect(GetLIN_PAR());
}

void TCreateParcelModelFromDKM::ReadFile(const std::string& file) {
  const std::optional<std::string> host = ToHostPath(file);
  if (!host) {
    Fail("Soubor " + DisplayPath(file) + " neexistuje, operace končí");
    return;
  }
  const Bytes data = ReadWholeFile(*host);
  const std::string text(data.begin(), data.end());
  SetMaxProgress(static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)));
  // A second file has to set its own level with "&U" before its records count; RCoord, X0 and Y0
  // carry over until its own records replace them.
  LastLevel = 0;
  size_t pos = 0, reported = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    ProcessLine(text.substr(pos, end - pos));
    // For a last line without a newline pos ends up one past the size, which also ends the loop.
    pos = end + 1;
    if (pos - reported > 65536) {
      reported = pos;
      SetProgress(static_cast<int32_t>(std::min<size_t>(pos, INT32_MAX)));
      Application().ProcessMessages();
    }
  }
  // The format closes a line only by the next record; the file's end closes it too.
  FinishLineElement(nullptr, 0, 0, 0);
}

void TCreateParcelModelFromDKM::StartLineElement() {
  // A line still open is dropped, not stored; to keep it, call FinishLineElement first.
  if (line_) line_->Free();
  line_ = New<TPolyLineElement>();
  LineReading = true;
  L_T = 0;
  L_K = 219;
}

void TCreateParcelModelFromDKM::AppendVertex(double x, double y) {
  if (line_) line_->AddXY(x, y);
}

void TCreateParcelModelFromDKM::FinishLineElement(TEntity* entity, int32_t group, int32_t colour,
                                                  int32_t symbol) {
  // Without an open line this does nothing, so it can be called ahead of a record without asking.
  if (!LineReading || !line_) return;
  line_->RecalculateRect();
  TFenraLineElement* line = nullptr;
  if (entity) {
    line = NewFenraLine(line_, static_cast<int16_t>(group), static_cast<int16_t>(colour),
                        static_cast<int16_t>(symbol));
  } else if (L_K == 219) {
    line = NewFenraLine(line_, static_cast<int16_t>(Lin_ParcelaGroup),
                        static_cast<int16_t>(Lin_ParcelaColor),
                        static_cast<int16_t>(Lin_ParcelaSymbol));
  } else {
    line = NewFenraLine(line_, static_cast<int16_t>(Lin_KatastrGroup),
                        static_cast<int16_t>(Lin_KatastrColor),
                        static_cast<int16_t>(Lin_KatastrSymbol));
  }
  // The new element has taken the polyline over; a pointer left here would be freed again by the
  // next StartLineElement.
  line_ = nullptr;
  line->Presnost = static_cast<uint8_t>(L_T);
  AddRunLine(line, entity ? entity : GetLIN_PAR());
  LineReading = false;
  L_T = 0;
  L_K = 219;
}

void TCreateParcelModelFromDKM::ProcessLine(const std::string& line) {
  Tokens tokens(line);
  const std::string first = tokens.Next();
  if (first.empty()) return;
  auto pair = [&](double& x, double& y) {
    double a = tokens.Number(), b = tokens.Number();
    // With X0 at 1000000 a relative 250.5 becomes 1000250.5 and is handed on as -1000250.5. The
    // origin must be added before the sign is turned.
    if (RCoord) {
      a += X0;
      b += Y0;
    }
    x = -a;
    y = -b;
  };
  auto point_record = [&]() {
    if (!LineReading) return;
    double x, y;
    pair(x, y);
    AppendVertex(x, y);
    std::string name, value;
    while (tokens.Parameter(name, value)) {
      if (name == "T") {
        const int32_t t = IntOr(value, 0);
        // The line keeps the highest T among its vertices: 3, 5, 4 gives 5.
        if (t > L_T) L_T = t;
      } else if (name == "K") {
        // The first three characters count, so "21900" is kind 219. The last K read decides for
        // the whole line.
        L_K = IntOr(value.substr(0, 3), 219);
      }
    }
  };
  auto text_record = [&]() {
    double x, y;
    pair(x, y);
    std::string text = tokens.Next();
    // Drops the first and last character, the delimiters around the text; a token shorter than two
    // characters gives an empty text.
    text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    std::string name, value;
    while (tokens.Parameter(name, value)) {
      if (name != "K") continue;
      // Kind 28 travels on as a leading minus, "123" becoming "-123". Only the first K is looked
      // at.
      if (value == "28") text.insert(0, "-");
      break;
    }
    auto* record = New<TtmpText>();
    record->Text = text;
    record->SetMinX(x);
    record->SetMaxX(x);
    record->SetMinY(y);
    record->SetMaxY(y);
    GetTexts()->AddElement(record);
  };
  if (first[0] == '&') {
    // Every "&" record closes the open line before its own meaning is considered; a bare "&" does
    // just that.
    FinishLineElement(nullptr, 0, 0, 0);
    if (first.size() == 1) return;
    switch (first[1]) {
      case 'V': {
        const std::string code = tokens.Next();
        // The code's first character is skipped. A token of four or more characters after the
        // origin replaces the number, and the last such token wins.
        KU_KOD = IntOr(code.empty() ? code : code.substr(1), 0);
        X0 = tokens.Number();
        Y0 = tokens.Number();
        while (!tokens.AtEnd()) {
          const std::string token = tokens.Next();
          if (token.size() >= 4) KU_KOD = IntOr(token, 0);
        }
        break;
      }
      case 'D': {
        std::string name, value;
        while (tokens.Parameter(name, value)) {
          if (name != "S") continue;
          CoordinateSystem = IntOr(value, 0);
          if (CoordinateSystem == 2 || CoordinateSystem == 3) TrafoRequired = true;
          break;
        }
        break;
      }
      case 'R':
        // Four tokens are skipped, then a fifth, and the sixth decides; a record without a fifth
        // leaves RCoord as it was.
        for (int i = 0; i < 4; ++i) tokens.Next();
        if (!tokens.AtEnd()) {
          tokens.Next();
          RCoord = tokens.Next() == "R";
        }
        break;
      case 'U': LastLevel = IntOr(tokens.Next(), 0); break;
      case 'L':
        // The "P" has to be consumed here, because point_record expects the coordinates next.
        if (LastLevel == 1 && tokens.Next() == "P") {
          StartLineElement();
          point_record();
        }
        break;
      case 'T':
        if (LastLevel == 2) text_record();
        break;
      default: break;
    }
    return;
  }
  if (LastLevel != 1) return;
  if (first == "P") {
    FinishLineElement(nullptr, 0, 0, 0);
    StartLineElement();
    point_record();
  } else if (first == "L") {
    point_record();
  }
}

void TCreateParcelModelFromDKM::DescribeProperties(PropertyBuilder<TCreateParcelModelFromDKM>& b) {
  using C = TCreateParcelModelFromDKM;
  b.Boolean("RCoord", &C::RCoord, &C::RCoord);
  b.String("FileName1", &C::FileName1, &C::FileName1);
}

}  // namespace ulmar
