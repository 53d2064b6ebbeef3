#pragma once
// The code pages of the sister product's texts and the settings shared by its symbol and font
// libraries. Setting a text's code page never converts the text.
#include <string>
#include <vector>

#include "model/classes/published_property.h"

namespace ulmar {

// cpLatin2 texts are CP852 bytes as the sister product writes them; cpIBM the plain IBM set.
enum TCodePage : uint8_t { cpIBM = 0, cpLatin2 = 1, cpKamenickych = 2, cpWindows = 3 };

template <>
struct EnumTraits<TCodePage> {
  static constexpr const char* TypeName = "TCodePage";
  static const std::vector<std::string>& Names();
};

// The code page of new texts; cpLatin2 at start.
extern TCodePage DefaultCodePage;

// The directory of the symbol and font libraries. A setting: at start the environment's
// ULMAR_LIBRARIES when given (a host path), else "KNIHOVNY" beside the program.
std::string GetPathOfLibraries();
void SetPathOfLibraries(const std::string& directory);

}  // namespace ulmar
