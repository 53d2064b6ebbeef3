#pragma once
// The pictures of the model's image lists as the toolkit's icons.
#include <QIcon>
#include <QPixmap>

#include "platform/gui/image_list.h"

namespace ulmar {

// The picture at the index, its transparent colour left out; null when the index names none.
QPixmap ImagePixmap(const TImageList* images, int index);
// The normal picture, and the selected one for a selected item; null when neither exists.
QIcon ImageIcon(const TImageList* images, int normal, int selected);

}  // namespace ulmar
