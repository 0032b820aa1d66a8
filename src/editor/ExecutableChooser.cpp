// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExecutableChooser.h"

#include "ArtworkLayout.h"
#include "Assets.h"
#include "PictureButton.h"
#include "core/Log.h"
#include "platform/FileSystemBrowser.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <filesystem>

namespace {
// Item data role set to true only on the ".." row of the folder list, beside the path each row
// keeps in Qt::UserRole.
constexpr int parentRole = Qt::UserRole + 1;
} // namespace

ExecutableChooser::ExecutableChooser(QWidget* parent, const FileSystemBrowser& files)
    : QWidget(parent)
    , files_(files)
    , picture_(Assets::pixmap("chooser.png")) {
    setObjectName("Picture3");
    setGeometry(0, 97, 286, 203);

    // The dirname label sits in this strip, and the drive combo is laid over nearly the same
    // rectangle.
    Picture18 = new QWidget(this);
    Picture18->setObjectName("Picture18");
    Picture18->setGeometry(13, 13, 262, 27);
    dirname = new QLabel("c:", Picture18);
    dirname->setObjectName("dirname");
    dirname->move(32, 8);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    Drive1->setGeometry(16, 19, 249, 21);
    Drive1->setToolTip("Drive");

    // The folders and the programs side by side, each tall enough to show several rows.
    Picture14 = new QWidget(this);
    Picture14->setObjectName("Picture14");
    Picture14->setGeometry(ArtworkLayout::chooserFolders.x, ArtworkLayout::chooserFolders.y,
                           ArtworkLayout::chooserFolders.width,
                           ArtworkLayout::chooserFolders.height);
    Dir1 = new QListWidget(Picture14);
    Dir1->setObjectName("Dir1");
    Dir1->setGeometry(Picture14->rect());
    Dir1->setToolTip("Folders: double-click to open one");

    Picture13 = new QWidget(this);
    Picture13->setObjectName("Picture13");
    Picture13->setGeometry(ArtworkLayout::chooserPrograms.x, ArtworkLayout::chooserPrograms.y,
                           ArtworkLayout::chooserPrograms.width,
                           ArtworkLayout::chooserPrograms.height);
    File1 = new QListWidget(Picture13);
    File1->setObjectName("File1");
    File1->setGeometry(Picture13->rect());
    File1->setToolTip("Programs");

    Image12 = new PictureButton(this, "Image12", "", QString(), Assets::pixmap("ok.png"));
    Image12->setAccessibleName("OK");
    Image12->move(16, 168);
    Image6 = new PictureButton(this, "Image6", "", QString(), Assets::pixmap("chooser-cancel.png"));
    Image6->setAccessibleName("Cancel");
    Image6->move(192, 168);
    // Keyboard order follows the page: drive, folders, programs, then OK and Cancel.
    QWidget::setTabOrder(Drive1, Dir1);
    QWidget::setTabOrder(Dir1, File1);
    QWidget::setTabOrder(File1, Image12);
    QWidget::setTabOrder(Image12, Image6);
    connect(Image12, &PictureButton::clicked, this, &ExecutableChooser::okClicked);
    connect(Image6, &PictureButton::clicked, this, &ExecutableChooser::cancelClicked);

    connect(Drive1, &QComboBox::textActivated, this, &ExecutableChooser::driveChanged);
    // A row opens the path stored in its data rather than its shown name, so the bold current row
    // reloads the folder and ".." opens the parent.
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        openFolder(item->data(Qt::UserRole).toString().toStdString());
    });
    // Starts hidden; the editor shows and raises it when a browse button is pressed.
    hide();
}

ExecutableChooser::~ExecutableChooser() = default;

void ExecutableChooser::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void ExecutableChooser::load() {
    // The combo's current entry after filling is the first volume added, which the label and the
    // first listing then use; with no volumes both get an empty string.
    for (const auto& volume : files_.volumes())
        Drive1->addItem(QString::fromStdString(volume));
    dirname->setText(Drive1->currentText());
    openFolder(Drive1->currentText().toStdString());
}

void ExecutableChooser::driveChanged(const QString& drive) {
    dirname->setText(drive);
    openFolder(drive.toStdString());
}

void ExecutableChooser::openFolder(const std::string& folder) {
    std::vector<std::string> subfolders;
    std::vector<std::string> programs;
    // Both listings run before the result is checked, since the second call is evaluated as the
    // argument.
    const Status listed =
        files_.folders(folder, subfolders).also(files_.executables(folder, programs));
    // A folder that cannot be read leaves both lists where they were.
    if (!listed) {
        Log::info("cannot show " + listed.message());
        return;
    }
    // The folder changes only after a successful listing, so chosenPath keeps naming the folder
    // the lists still show.
    folder_ = folder;
    Dir1->clear();
    // The first row names the folder itself; with only ItemIsEnabled set it can be activated but
    // never selected.
    auto* here = new QListWidgetItem(QString::fromStdString(folder), Dir1);
    here->setData(Qt::UserRole, QString::fromStdString(folder));
    here->setFlags(Qt::ItemIsEnabled);
    QFont bold = here->font();
    bold.setBold(true);
    here->setFont(bold);
    const std::filesystem::path path(folder);
    // A root such as "/" has no relative path and gets no ".." row; "/home/u" gets one that opens
    // "/home".
    if (path.has_relative_path()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), Dir1);
        up->setData(Qt::UserRole, QString::fromStdString(path.parent_path().string()));
        up->setData(parentRole, true);
    }
    for (const auto& name : subfolders) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), Dir1);
        // Example: folder "/home" and subfolder "u" give the path "/home/u".
        item->setData(Qt::UserRole, QString::fromStdString((path / name).string()));
    }
    File1->clear();
    for (const auto& name : programs)
        File1->addItem(QString::fromStdString(name));
}

std::string ExecutableChooser::chosenPath() const {
    const QListWidgetItem* selected = File1->currentItem();
    // Example: folder "/home/u" with "app" selected gives "/home/u/app"; with nothing selected it
    // gives "/home/u/"; folder "/" gives "//app".
    return folder_ + "/" + (selected ? selected->text().toStdString() : std::string());
}
