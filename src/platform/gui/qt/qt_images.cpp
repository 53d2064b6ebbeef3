/*
 * Copies one picture of an image list into a pixmap, masks out the list's transparent colour, and
 * joins two such pixmaps as the normal and selected states of an icon.
 */
#include "platform/gui/qt/qt_images.h"

#include <QBitmap>
#include <QImage>

#include "platform/gui/qt/qt_text.h"

namespace ulmar {

QPixmap ImagePixmap(const TImageList* images, int index) {
  if (!images || index < 0 || index >= images->Count()) return {};
  const TBitmap& bitmap = images->Image(index);
  // A bitmap without width or height gives the same null pixmap as an index out of range, and
  // ImageIcon leaves both out.
  if (bitmap.Width() == 0 || bitmap.Height() == 0) return {};
  // The bitmap's rows are copied, so the pixmap outlives a change of the list.
  const QImage image = QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(),
                              qsizetype(bitmap.RowStride()), QImage::Format_BGR888)
                           .convertToFormat(QImage::Format_ARGB32);
  QPixmap pixmap = QPixmap::fromImage(image);
  if (images->TransparentColor != clNone)
    pixmap.setMask(pixmap.createMaskFromColor(ToQtColor(images->TransparentColor)));
  return pixmap;
}

QIcon ImageIcon(const TImageList* images, int normal, int selected) {
  QIcon icon;
  const QPixmap plain = ImagePixmap(images, normal);
  if (!plain.isNull()) icon.addPixmap(plain, QIcon::Normal);
  const QPixmap chosen = ImagePixmap(images, selected);
  if (!chosen.isNull()) icon.addPixmap(chosen, QIcon::Selected);
  return icon;
}

}  // namespace ulmar
