#pragma once
// Errors of opening model files: a missing file name, and a file that is missing or of a
// foreign type.
#include "platform/exception.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(EBadStreamName, Exception);
ULMAR_DECLARE_EXCEPTION(EBadStream, Exception);

}  // namespace ulmar
