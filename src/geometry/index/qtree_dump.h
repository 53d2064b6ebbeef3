#pragma once
// A text dump of a region quad tree's shape, for people to read.
#include <string>

#include "geometry/index/qtree.h"

namespace ulmar {

// Appends the dump of q to the file (created when missing): a line of asterisks, then one
// line per node (children count, "=" leaf or ">" inner node, QXMin, QYMin, QWidth), after
// a leaf one line per geometry element (SpaceID and BlockDir). A relative name is taken in
// RootDirectory; device and special files are refused. A failure shows
// "Chyba při zápisu do souboru <name>" and raises nothing.
void VypisQTree(const std::string& file_name, TQTree* q);

// The host path that a dump or protocol file may be written to, or "" when the name is
// refused: Windows device names, "\\.\" and "\\?\" forms, and anything that is not (or
// would not be) a regular file, such as the entries of /dev, /proc and /sys.
std::string WritableTextFilePath(const std::string& file_name);

}  // namespace ulmar
