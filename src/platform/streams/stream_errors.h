#pragma once
// Errors of streams and filers: files that cannot be created or opened, reads beyond the end
// and items that are not what the reader expects.
#include <string>

#include "platform/exception.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(EStreamError, Exception);
ULMAR_DECLARE_EXCEPTION(EFCreateError, EStreamError);  // "Cannot create file ..."
ULMAR_DECLARE_EXCEPTION(EFOpenError, EStreamError);    // "Cannot open file ..."
ULMAR_DECLARE_EXCEPTION(EFilerError, EStreamError);
ULMAR_DECLARE_EXCEPTION(EReadError, EFilerError);  // truncated data, unexpected item
ULMAR_DECLARE_EXCEPTION(EWriteError, EFilerError);

inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kStreamWriteError = "Stream write error";
inline constexpr const char* kInvalidStreamFormat = "Invalid stream format";
inline constexpr const char* kInvalidPropertyValue = "Invalid property value";

}  // namespace ulmar
