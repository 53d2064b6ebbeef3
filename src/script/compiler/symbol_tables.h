#pragma once
// The compile-time symbol tables: the scope records on the scope stack, with the names of
// their variables in slot order, and the headers of the routines visible at the current
// point with their parameters.
#include <cstdint>
#include <string>
#include <vector>

#include "model/values/type_elements.h"

namespace ulmar {

class TKelBlock;
class TKelProc;

// The most variables one scope holds, and the length its names are kept to.
inline constexpr int kScopeNames = 50;
inline constexpr std::size_t kNameLength = 30;

// One scope: a BEGIN block, a routine or the program.
struct TBlockInfo {
  TKelBlock* Block = nullptr;      // not owned
  std::vector<std::string> Names;  // upper case, slot order
  bool IsProc = false;             // a TProcInfo: a routine's or the program's scope
  int32_t ParamCount = 0;          // by-reference parameters in the first slots
};

// One parameter of a routine header.
struct TVarCompileInfo {
  std::string Name;  // upper case
  bool ByReference = false;
  int32_t Slot = 0;
  TType Type = _Other;
  std::string TypeName;  // the type keyword, or the class name
};

struct TProcHeaderInfo {
  std::string Name;             // upper case
  TKelProc* KelProc = nullptr;  // owned by the enclosing routine
  bool IsFunction = false;
  TType ResultType = _Other;
  std::string ResultTypeName;
  std::vector<TVarCompileInfo> Params;  // declaration order, without RESULT
};

}  // namespace ulmar
