#pragma once
// The named text styles of "Styly.txt": font, size, slant, spacing, colour, line kind and
// pen width for the texts of one kind code.
#include <cstdint>
#include <string>

#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "platform/streams/real48.h"

namespace ulmar {

// The stroke fonts' styles share their class name with the text documents' styles, as two
// units of the system do; their own namespace keeps them apart.
namespace bgifont {

class TTextStyle : public TOwnerElement {
  ULMAR_CLASS(TTextStyle, TOwnerElement)

  int32_t DRUH = 0;
  uint8_t REZIM = 0;
  uint8_t FONT = 0;
  double VYSKA = 0;
  double SIRKA = 0;
  Real48 SKLON = 0;  // degrees
  Real48 ROZESTUPY = 0;
  int32_t BARVA = 0;
  int32_t DRUHCARY = 0;
  Real48 SILAPERA = 0;  // millimetres
};

class TTextStyles : public TOwnerEntity {
  ULMAR_CLASS(TTextStyles, TOwnerEntity)

  std::string FileName;

  // Stores the name and loads the styles of the file (none when it does not exist). A
  // style with a value that does not read is dropped with one protocol text; the others
  // are kept.
  void SetFileName(const std::string& name);
  TTextStyle* GetStyleOfCode(int32_t code);
  // The file named exists.
  bool FileFound() const { return found_; }

  static void DescribeProperties(PropertyBuilder<TTextStyles>& b);

private:
  bool found_ = false;
};

}  // namespace bgifont

using bgifont::TTextStyles;

}  // namespace ulmar
