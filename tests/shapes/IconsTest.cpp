// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's icons, which are installed rather than compiled into the program.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

QImage installed(const std::string& name) {
    QImage image(QString::fromStdString(std::string(PARLON_ASSETS_DIR) + "/" + name));
    if (image.isNull())
        ADD_FAILURE() << "no icon " << name;
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The mean difference of two pictures' channels, alpha included, from 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

} // namespace

TEST(Icons, EachSizeIsASquareOfItsSize) {
    for (const int pixels : {16, 32, 48, 64, 128, 256}) {
        const QImage icon = installed("icon-" + std::to_string(pixels) + ".png");
        EXPECT_EQ(icon.size(), QSize(pixels, pixels)) << pixels;
        EXPECT_TRUE(icon.hasAlphaChannel()) << pixels;
    }
}

TEST(Icons, TheScalableIconLooksLikeTheLargestPicture) {
    const QImage png = installed("icon-256.png");
    QSvgRenderer svg(QString(PARLON_ASSETS_DIR "/icon.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.defaultSize(), QSize(83, 83));
    QImage drawn(png.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    // A blank or misplaced drawing differs by tens; the two smoothings by less than one.
    EXPECT_LT(meanDifference(png, drawn), 3.0);
    QImage blank(png.size(), QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    EXPECT_GT(meanDifference(png, blank), 20.0);
}
