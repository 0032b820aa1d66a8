// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the C++ source of the program's shape tables from the pictures they outline.
#include "PictureGrid.h"
#include "shapes/KeyColour.h"
#include "shapes/ShapeRule.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// name becomes the generated Shape's variable name, picture is a file in the assets folder, and
// flipFrame is written through unchanged, as 0 for shapes outside the flip.
struct ShapeSource {
    std::string name;
    std::string picture; // empty: no rectangles
    std::uint32_t keyColour;
    int flipFrame;
};

// Flip frame 1 comes from card.png, frames 2 to 15 from flipp2.png to flipp15.png, and frame 16
// from frame1.png; EmptyShape has no picture, so it gets no rectangles and a default-made
// ShapeTable's bounds.
std::vector<ShapeSource> shapeSources() {
    std::vector<ShapeSource> sources;
    sources.push_back({"FlipShape1", "card.png", KeyColour::editor, 1});
    for (int frame = 2; frame <= 15; ++frame)
        sources.push_back({"FlipShape" + std::to_string(frame),
                           "flipp" + std::to_string(frame) + ".png", KeyColour::editor, frame});
    sources.push_back({"FlipShape16", "frame1.png", KeyColour::editor, 16});
    sources.push_back({"NuboShape", "nubo.png", KeyColour::character, 0});
    sources.push_back({"ZelShape", "zel.png", KeyColour::character, 0});
    sources.push_back({"EmptyShape", "", KeyColour::bubble, 0});
    sources.push_back({"BubbleShape", "bubble.png", KeyColour::bubble, 0});
    sources.push_back({"BubbleUnderShape", "bubble-under.png", KeyColour::bubble, 0});
    return sources;
}

// Any key that matches neither editor nor character is written as bubble.
QString keyName(std::uint32_t key) {
    if (key == KeyColour::editor)
        return "KeyColour::editor";
    if (key == KeyColour::character)
        return "KeyColour::character";
    return "KeyColour::bubble";
}

QString rectText(const ShapeRect& r) {
    return QString("{%1, %2, %3, %4}").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: parlon_shapegen ASSETS_FOLDER OUTPUT.cpp\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    QString code;
    QTextStream out(&code);
    // Rectangle arrays and scaled shapes go inside an anonymous namespace, then come the unscaled
    // Shape definitions, then shapeAtScale; two more buffers hold the later parts while the loop
    // writes.
    out << "// Made by parlon_shapegen from the pictures in assets/ when the program is built.\n"
        << "#include \"shapes/KeyColour.h\"\n#include \"shapes/Shapes.h\"\n\nnamespace {\n";
    QString definitions;
    QTextStream defs(&definitions);
    QString scaled;
    QTextStream scaledOut(&scaled);
    for (const ShapeSource& source : shapeSources()) {
        // The same outline from the picture drawn at a device scale, where there is one.
        for (const auto& [label, scale] : {std::pair{"1.5", "15"}, std::pair{"2", "20"}}) {
            // A shape without a picture has no scaled pictures either.
            if (source.picture.empty())
                break;
            // This strips the four characters of ".png".
            const QString stem = QString::fromStdString(source.picture).chopped(4);
            const QString path = assets.filePath(stem + "@" + label + "x.png");
            // A missing scaled picture is skipped, so shapeAtScale returns nullptr for that pair;
            // a file that exists but cannot be read stops the run.
            if (!QFile::exists(path))
                continue;
            const PixelGrid grid = PictureGrid::load(path);
            if (grid.width() == 0) {
                std::fprintf(stderr, "parlon_shapegen: cannot read %s\n", qPrintable(path));
                return 1;
            }
            const ShapeTable table = ShapeRule::make(grid, source.keyColour);
            const QString name = QString::fromStdString(source.name) + "At" + scale;
            const QString array = name.at(0).toLower() + name.mid(1) + "Rects";
            out << "constexpr ShapeRect " << array << "[] = {\n";
            for (const ShapeRect& rect : table.rects)
                out << "    " << rectText(rect) << ",\n";
            out << "};\n";
            out << "const Shape " << name << "{\"" << name << "\", \"" << stem << "@" << label
                << "x.png\", " << keyName(source.keyColour) << ", " << source.flipFrame << ", "
                << array << ", " << rectText(table.bounds) << "};\n";
            // The generated test compares the address of the unscaled Shape and the exact scale
            // 1.5 or 2, so only those objects and values find a scaled shape.
            scaledOut << "    if (&shape == &" << QString::fromStdString(source.name)
                      << " && scale == " << label << ")\n        return &" << name << ";\n";
        }
        // This stays default-made for a source with no picture.
        ShapeTable table;
        if (!source.picture.empty()) {
            const QString path = assets.filePath(QString::fromStdString(source.picture));
            const PixelGrid grid = PictureGrid::load(path);
            if (grid.width() == 0) {
                std::fprintf(stderr, "parlon_shapegen: cannot read %s\n", qPrintable(path));
                return 1;
            }
            table = ShapeRule::make(grid, source.keyColour);
        }
        const QString name = QString::fromStdString(source.name);
        // With no rectangles, "{}" is written and no array is emitted.
        QString rects = "{}";
        if (!table.rects.empty()) {
            const QString array = name.at(0).toLower() + name.mid(1) + "Rects";
            out << "constexpr ShapeRect " << array << "[] = {\n";
            for (const ShapeRect& rect : table.rects)
                out << "    " << rectText(rect) << ",\n";
            out << "};\n";
            rects = array;
        }
        defs << "const Shape " << name << "{\"" << name << "\", \""
             << QString::fromStdString(source.picture) << "\", " << keyName(source.keyColour)
             << ", " << source.flipFrame << ", " << rects << ", " << rectText(table.bounds)
             << "};\n";
    }
    out << "} // namespace\n\n" << definitions;
    // The void casts keep the parameters used when no scaled picture exists and the body only
    // returns nullptr.
    out << "\nconst Shape* shapeAtScale(const Shape& shape, double scale) {\n"
        << scaled << "    (void)shape;\n    (void)scale;\n    return nullptr;\n}\n";
    out.flush();

    // If there is no file to open, the comparison is skipped and the code goes on to write.
    QFile file(QString::fromLocal8Bit(argv[2]));
    // Rewriting identical text would rebuild everything that depends on it for nothing.
    if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()) == code)
        return 0;
    // The read handle is closed before the file is reopened to truncate and write.
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "parlon_shapegen: cannot write %s\n", argv[2]);
        return 1;
    }
    file.write(code.toUtf8());
    return 0;
}
