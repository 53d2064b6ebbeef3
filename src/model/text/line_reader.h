#pragma once
// A cursor over one line of text for the readers of the system's text formats: characters,
// words, quoted strings and numbers, read in order. It never raises; a failed read sets a
// sticky error flag that the caller tests after a read or after the whole line.
#include <cstdint>
#include <string>

#include "model/text/char_set.h"

namespace ulmar {

// CtiRadek -- "read line"
class TCtiRadekClass {
public:
  explicit TCtiRadekClass(std::string line = {});

  // Set-up and state.
  void NovyString(std::string line);  // new line, position 1, error flag cleared
  bool DosloKChybe() const { return error_; }
  bool KonecRadku() const;
  void ZnovuOdZacatkuRadku() { position_ = 1; }
  void JdiNa(uint8_t position) { position_ = position; }
  void StepVl();
  void StepVp();
  char AktualniZnak() const;  // #0 outside the line
  int32_t Position() const { return position_; }

  // Moving without reading; these ignore the error flag.
  void PreskocMezery();
  void PreskocMnozinu(const TsetOfChar& set);
  void JdiNaMnozinu(const TsetOfChar& set);
  void JdiZaZnak(char c);

  // Reading; after an error each returns an empty value and leaves the position.
  char DejChar();
  std::string DejString(int32_t count);
  std::string DejStringPos(int32_t from, int32_t to);  // reads nothing: always empty
  std::string DejStringPoZnak(char c);
  std::string DejStringPoMnozinu(const TsetOfChar& set);
  std::string DejStringPoApostrof();  // the body after an opening apostrophe, '' as '
  std::string DejStringMeziApostrofy();
  std::string DejParametrStr(bool& quoted);
  int32_t DejInteger();
  int32_t DejLongInt() { return DejInteger(); }
  double DejReal();  // rounded to a 6-byte real
  long double DejExtended();
  double DejDekodovanyReal();  // four base-64 digits from '?', in tenths
  bool DejBoolean();           // the first of 0 1 A F N T, any case

private:
  // Character steps stop here: the format readers were built for lines of 255 characters.
  static constexpr int32_t kLastStepPosition = 254;

  int32_t Length() const { return static_cast<int32_t>(line_.size()); }
  bool Inside(int64_t position) const { return position >= 1 && position <= Length(); }
  char At(int64_t position) const { return Inside(position) ? line_[position - 1] : '\0'; }
  void MoveBy(int64_t count);
  // Reads a decimal number; false, with the error flag set, when there is no valid one.
  bool ReadDecimal(long double& value);

  std::string line_;
  int32_t position_ = 1;
  bool error_ = false;
};

}  // namespace ulmar
