#pragma once
// The kinds of layer a layer script names and the file extensions behind them.
#include <string>

namespace ulmar {

// "LIN", "ARE", "PNT", "TXT", "LINSYM", "ELEMENT", "RAS" (compared exactly).
bool IsModelLayerKind(const std::string& kind);
// The same and "FILE" and "TAB", letter case ignored: the kinds a text line may name.
bool IsLineLayerKind(const std::string& kind);
// The kinds of the sister-format block reader: "LIN", "PNT", "ARE", "TXT", "LINSYM".
bool IsBlockLayerKind(const std::string& kind);
// The first character of a property line: one of "!+-<>@".
bool IsPropertyChar(char c);

// The kind for an upper-case file extension (with its dot); "FILE" for any other.
std::string LayerTypeForExt(const std::string& extension);
// "LIN", "ARE", "PNT", "TXT", "LINSYM", "ELEMENT", "RAS" and "TAB", compared exactly.
bool OKLayerType(const std::string& kind);
// The sister format's record file extensions: ".ARE", ".LIN", ".PNT", ".TBX", ".TTX", ".CRD".
bool FenraLayer(const std::string& extension);

// A path that begins with "+" asks for a search of all subdirectories.
bool GoesIntoDirs(const std::string& path);
// Absolute: it holds ":" (a drive) or begins with "\" or "/" (the host's root).
bool IsAbsoluteLayerPath(const std::string& path);

}  // namespace ulmar
