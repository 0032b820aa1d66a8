// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterPictures.h"

#include "Assets.h"
#include "core/Log.h"

#include <QBitmap>
#include <QColor>
#include <QImage>

namespace {
// A missing picture is reported once per name and comes back as a null image, which load turns
// into a null pixmap.
QImage read(const QString& name) {
    QImage image = Assets::image(name + ".png");
    if (image.isNull())
        Log::warningOnce(("picture " + name).toStdString(),
                         "the picture " + name.toStdString() + " is missing from the program");
    return image;
}
} // namespace

QPixmap CharacterPictures::load(const QString& name) {
    // ARGB32 lets each scan line be read as one QRgb per pixel; only the colour bits are compared,
    // so pure blue of any alpha becomes fully transparent.
    QImage image = read(name).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(0, 0, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF))
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(image);
}
