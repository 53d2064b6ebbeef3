#pragma once
// The old element stream: the component-stream signature "TPF0", then one list of records
// in post-order, each written and read by the element itself (its Save and Load hooks).
// Record numbers are the elements' IDs; the loader resolves them by position. Only what the
// loader reads back is written: an element of a class the registry lacks is left out, and
// so is a child made while its owner was being saved.
#include <string>

#include "platform/streams/binary_io.h"

namespace ulmar {

class TElement;

inline constexpr const char* kOldStreamDefaultName = "ULMAR.ULM";

void SaveOldElementStream(TElement* root, BinaryWriter& out);
// Through a temporary file renamed over the target, as the model stream does.
void SaveOldElementStreamFile(TElement* root, const std::string& fileName);

// The root (the last record); none for an empty list, and none after an error box
// "Neregistrovaný element: " + name for a class the registry lacks, with everything read so
// far freed. A damaged stream raises EReadError (or EListError for a number that names no
// earlier record), also with everything freed.
TElement* LoadOldElementStream(BinaryReader& in);
// EBadStreamName "Chybné jméno streamu : " + name + " !" for an empty name; EFOpenError when
// the file cannot be opened.
TElement* LoadOldElementStreamFile(const std::string& fileName);

}  // namespace ulmar
