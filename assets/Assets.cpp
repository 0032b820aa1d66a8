// SPDX-License-Identifier: GPL-3.0-or-later
#include "Assets.h"

#include <QFile>
#include <QGuiApplication>

namespace {

// The scales the artwork is drawn for besides 1, as the file names mark them.
struct Drawn {
    double scale;
    const char* suffix;
};
constexpr Drawn drawn[] = {{1.5, "@1.5x"}, {2, "@2x"}};

QString scaledName(const QString& name, const char* suffix) {
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? name + suffix : name.left(dot) + suffix + name.mid(dot);
}

} // namespace

QString Assets::path(const QString& name) {
    return QStringLiteral(":/assets/") + name;
}

double Assets::deviceScale() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QImage Assets::image(const QString& name) {
    return image(name, deviceScale());
}

QImage Assets::image(const QString& name, double scale) {
    // The drawing for the nearest scale at or above the screen's, so Qt only ever shrinks it;
    // above every drawn scale, the largest.
    if (scale > 1) {
        const Drawn* best = nullptr;
        for (const Drawn& d : drawn) { // smallest scale first
            if (!QFile::exists(path(scaledName(name, d.suffix))))
                continue;
            best = &d;
            if (d.scale >= scale)
                break;
        }
        if (best) {
            QImage picture(path(scaledName(name, best->suffix)));
            picture.setDevicePixelRatio(best->scale);
            return picture;
        }
    }
    return QImage(path(name));
}

QPixmap Assets::pixmap(const QString& name) {
    return QPixmap::fromImage(image(name));
}
