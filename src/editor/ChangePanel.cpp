// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChangePanel.h"

#include "ArtworkLayout.h"
#include "Assets.h"
#include "PictureButton.h"
#include "platform/Beeper.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace {
// As the add page's fields: each draws its own frame, stronger while it has the focus.
const QString fieldStyle = QStringLiteral(
    "QLineEdit, QPlainTextEdit { background: white; border: 1px solid rgb(150, 168, 196); "
    "border-radius: 3px; }"
    "QLineEdit { padding: 0 3px; }"
    "QLineEdit:focus, QPlainTextEdit:focus { border: 2px solid rgb(47, 111, 208); }");
} // namespace

ChangePanel::ChangePanel(QWidget* parent, Beeper& beeper)
    : QWidget(parent)
    , beeper_(beeper)
    , picture_(Assets::pixmap("change.png")) {
    setObjectName("Picture2");
    // The panel sits 97 px down in its parent and is drawn over that area when opened.
    setGeometry(0, 97, 286, 203);

    Text5 = new QLineEdit(this);
    Text5->setObjectName("Text5");
    Text5->setGeometry(Assets::rect(ArtworkLayout::changePhrase));
    Text5->setStyleSheet(fieldStyle);
    Text5->setPlaceholderText("The phrase I listen for");

    Text4 = new QPlainTextEdit(this);
    Text4->setObjectName("Text4");
    Text4->setGeometry(Assets::rect(ArtworkLayout::changeArgument));
    Text4->setStyleSheet(fieldStyle);
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // An argument holds no tab either: Tab walks on to the buttons.
    Text4->setTabChangesFocus(true);
    // The filter catches Enter in the argument box. A QLineEdit such as Text5 holds a single line
    // anyway.
    Text4->installEventFilter(this);

    Image9 = new PictureButton(this, "Image9", "", QString(), Assets::pixmap("browse.png"));
    Image9->setGeometry(Assets::rect(ArtworkLayout::changeBrowse));
    Image9->setToolTip("Choose a program");
    Image9->setAccessibleName("Choose a program");
    Image9->hide();

    // Save stays hidden until saveRule finds both fields filled.
    Image8 =
        new PictureButton(this, "Image8", "Image8Caption", QString(), Assets::pixmap("save.png"));
    Image8->setAccessibleName("Save");
    Image8->move(ArtworkLayout::changeSave.x, ArtworkLayout::changeSave.y);
    Image8->hide();
    Image7 =
        new PictureButton(this, "Image7", "Image7Caption", QString(), Assets::pixmap("cancel.png"));
    Image7->setAccessibleName("Cancel");
    Image7->move(ArtworkLayout::changeCancel.x, ArtworkLayout::changeCancel.y);
    // The tab chain runs from phrase to argument to browse, then save and cancel.
    QWidget::setTabOrder(Text5, Text4);
    QWidget::setTabOrder(Text4, Image9);
    QWidget::setTabOrder(Image9, Image8);
    QWidget::setTabOrder(Image8, Image7);

    connect(Text5, &QLineEdit::textChanged, this, &ChangePanel::saveRule);
    connect(Text4, &QPlainTextEdit::textChanged, this, &ChangePanel::saveRule);
    connect(Image8, &PictureButton::clicked, this, &ChangePanel::saveClicked);
    // pressed fires on the press and clicked on the release, so the fields are editable again
    // before cancelReleased is emitted.
    connect(Image7, &PictureButton::pressed, this, &ChangePanel::makeFieldsEditable);
    connect(Image7, &PictureButton::clicked, this, &ChangePanel::cancelReleased);
    connect(Image9, &PictureButton::clicked, this, &ChangePanel::browseClicked);
    // The panel stays hidden until open() is called.
    hide();
}

ChangePanel::~ChangePanel() = default;

void ChangePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void ChangePanel::open(const QString& phrase, const QString& argument, const QString& type) {
    // Read and Open arguments cannot be typed into. Open also shows the browse button.
    if (type == "Read")
        Text4->setReadOnly(true);
    if (type == "Open") {
        Text4->setReadOnly(true);
        Image9->show();
    } else {
        Image9->hide();
    }
    // raise keeps the panel above its siblings in the area it shares with them.
    show();
    raise();
    // Setting the texts emits textChanged, so saveRule decides the Save button for the loaded
    // entry.
    Text5->setText(phrase);
    Text4->setPlainText(argument);
}

void ChangePanel::makeFieldsEditable() {
    Text5->setReadOnly(false);
    Text4->setReadOnly(false);
}

void ChangePanel::saveRule() {
    // Save is shown only when neither field is empty.
    Image8->setVisible(!Text5->text().isEmpty() && !Text4->toPlainText().isEmpty());
}

bool ChangePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text4 && event->type() == QEvent::KeyPress) {
        // Only key presses on the argument box are examined. Every other event goes to the base
        // filter.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // No line break may enter an argument: it would split the entry in the brain files.
        // Enter saves, as everywhere on the panel, when there is something to save.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With nothing to save, Enter beeps instead.
            if (Image8->isHidden())
                beeper_.beep();
            else
                emit saveClicked();
            // Returning true swallows the key, so no line break reaches the argument.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
