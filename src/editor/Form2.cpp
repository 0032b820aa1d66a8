// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form2.h"

#include "AddPage.h"
#include "ArtworkLayout.h"
#include "Assets.h"
#include "ChangePanel.h"
#include "ElidedLabel.h"
#include "ExecutableChooser.h"
#include "KeyTable.h"
#include "NewsStrip.h"
#include "PhraseListDelegate.h"
#include "PictureButton.h"
#include "brain/BrainFileFormat.h"
#include "brain/BuiltinEntries.h"
#include "core/Log.h"
#include "platform/UrlOpener.h"
#include "platform/linux/WindowDrag.h"
#include "shapes/Shapes.h"
#include "shell/Form1.h"

#include <QComboBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>
#include <tuple>

namespace {
// Empty when no item is current or the row is -1; callers read an empty result as nothing
// selected.
QString selectedText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && list->currentRow() >= 0 ? item->text() : QString();
}
} // namespace

Form2::Form2(Form1& main, Parts parts)
    : List1(new QListWidget(this))
    , List2(new QListWidget(this))
    , List3(new QListWidget(this))
    , Timer1(parts.scheduler, "Form2.Timer1", 1, [this] { onTimer1(); })
    , Timer2(parts.scheduler, "Form2.Timer2", 1, Timer::Upkeep{},
             [this] { return statusRefresh(); })
    , Timer3(parts.scheduler, "Form2.Timer3", 10, Timer::Upkeep{.onlyWhenWoken = true},
             [this] { return seedDefaultBrain(); })
    , picani(parts.scheduler, "picani", 62, [this] { onPicani(); })
    , dp(this)
    , main_(main)
    , parts_(std::move(parts))
    , phraseList_(*List1)
    , typeList_(*List2)
    , argumentList_(*List3)
    , regionPort_(*this)
    , shaped_(ShapedWindow::Kind::Editor, regionPort_) {
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("Edit Brain"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setWindowIcon(QIcon(Assets::path("tray-idle.png")));
    setFixedSize(287, 389);
    // Indexes 1 to 15 hold the flip frames and 16 the add page's face; paintEvent draws the one
    // pictureFrame_ names.
    for (int frame = 1; frame <= 15; ++frame)
        pictures_[static_cast<std::size_t>(frame)] =
            Assets::pixmap(QStringLiteral("flipp%1.png").arg(frame));
    pictures_[16] = Assets::pixmap("frame1.png");

    // The list page, bottom to top.
    Label8 = new QLabel(parts_.homeAddress, this);
    Label8->setObjectName("Label8");
    Label8->setGeometry(16, 133, 257, 17);
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label8->setToolTip("Double click to see more");
    // The filter turns a double-click on this label into opening its text as a web address.
    Label8->installEventFilter(this);
    Picture10 = new NewsStrip(this, parts_.urls);
    Picture10->setGeometry(Assets::rect(ArtworkLayout::newsStrip));
    // A strip that fails to load hides itself rather than showing an error.
    connect(Picture10, &NewsStrip::NavigateError, Picture10, &QWidget::hide);

    Image1 = new PictureButton(this, "Image1", "", QString(), Assets::pixmap("hide.png"));
    Image1->setGeometry(Assets::rect(ArtworkLayout::hideImage));
    Image1->setToolTip("Hide");
    Image1->setAccessibleName("Hide");

    Picture8 = new QWidget(this);
    Picture8->setObjectName("Picture8");
    Picture8->setGeometry(Assets::rect(ArtworkLayout::phraseListFrame));
    List1->setParent(Picture8);
    List1->setObjectName("List1");
    const auto& inner = ArtworkLayout::phraseList;
    // The list stops short of the decoration beside it, so its scroll bar shows. A long phrase
    // is cut with an ellipsis rather than given a horizontal scroll bar that hides a row.
    List1->setGeometry(inner.x - ArtworkLayout::phraseListFrame.x,
                       inner.y - ArtworkLayout::phraseListFrame.y,
                       ArtworkLayout::listDecoration.x - inner.x, inner.height);
    List1->setFrameShape(QFrame::NoFrame);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideRight);
    List1->setItemDelegate(new PhraseListDelegate(List1));
    List1->setToolTip("What Parlon hears. Double click to see a phrase whole");
    // The other two lists lie outside the window: they are the brain, not something to look at
    // or to reach with the keyboard.
    List2->setObjectName("List2");
    // The window is fixed at 287 wide, so x = 300 puts these lists outside it.
    List2->setGeometry(300, 0, 80, 40);
    List2->setFocusPolicy(Qt::NoFocus);
    List3->setObjectName("List3");
    List3->setGeometry(300, 50, 80, 40);
    List3->setFocusPolicy(Qt::NoFocus);

    Picture19 = new QLabel(this);
    Picture19->setObjectName("Picture19");
    Picture19->setPixmap(Assets::pixmap("listdeco.png"));
    Picture19->setGeometry(Assets::rect(ArtworkLayout::listDecoration));

    Label6 = new ElidedLabel(this);
    Label6->setObjectName("Label6");
    Label6->setGeometry(24, 248, 240, 16);
    Label6->installEventFilter(this);

    const QPixmap face = Assets::pixmap("button.png");
    Image11 = new PictureButton(this, "Image11", "Label2", "Add new", face);
    Image11->move(13, 265);
    Command2 = new PictureButton(this, "Command2", "Label3", "Remove", face);
    Command2->move(104, 265);
    Image5 = new PictureButton(this, "Image5", "Label4", "Change", face);
    Image5->move(193, 265);

    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(0, 97, 286, 203);
    Picture1->setPixmap(Assets::pixmap("viewer.png"));
    Texten = new QPlainTextEdit(Picture1);
    Texten->setObjectName("Texten");
    Texten->setGeometry(ArtworkLayout::viewerText.x, ArtworkLayout::viewerText.y,
                        ArtworkLayout::viewerText.width, ArtworkLayout::viewerText.height);
    Texten->setReadOnly(true);
    Texten->setFrameShape(QFrame::NoFrame);
    Texten->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Texten->setTabChangesFocus(true);
    Image4 = new PictureButton(Picture1, "Image4", "", QString(), Assets::pixmap("cancel.png"));
    Image4->setAccessibleName("Cancel");
    Image4->move(193, 168);
    Picture1->hide();

    // The add page asks this predicate whether the brain still has room for one more entry.
    frame1 = new AddPage(
        this, AddPage::Parts{parts_.files, parts_.programFolder, parts_.userPluginsFolder,
                             [this] { return main_.List1.count() < BrainFileFormat::maxEntries; }});
    frame1->hide();
    // Text1 and Text3 are the add page's own fields, used here for the phrase and the argument.
    Text1 = frame1->Text1;
    Text3 = frame1->Text3;
    Picture2 = new ChangePanel(this, parts_.beeper);
    Picture3 = new ExecutableChooser(this, parts_.files);
    // The filter lets the card be dragged from these pages and tracks their showing and hiding for
    // keyboard focus.
    for (QWidget* page : {static_cast<QWidget*>(frame1), static_cast<QWidget*>(Picture2),
                          static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Picture1)})
        page->installEventFilter(this);
    // Reading order of the list page: the hide button at the top, the list, the buttons under it.
    QWidget::setTabOrder(Image1, List1);
    QWidget::setTabOrder(List1, Image11);
    QWidget::setTabOrder(Image11, Command2);
    QWidget::setTabOrder(Command2, Image5);

    // Moving in the phrase list moves the type and argument lists to the same row, keeping one row
    // index across all three.
    connect(List1, &QListWidget::currentRowChanged, this, &Form2::selectionRule);
    connect(List1, &QListWidget::itemSelectionChanged, this, &Form2::keepCurrentSelected);
    // Entry 0's phrase is the chosen character's wake phrase, which the news strip names.
    connect(List1->model(), &QAbstractItemModel::rowsInserted, this, &Form2::showWakePhrase);
    connect(List1->model(), &QAbstractItemModel::dataChanged, this, &Form2::showWakePhrase);
    // The default-brain watch looks only at whether the phrase list is empty.
    connect(List1->model(), &QAbstractItemModel::rowsRemoved, this, [this] { Timer3.wake(); });
    connect(List1->model(), &QAbstractItemModel::modelReset, this, [this] { Timer3.wake(); });
    for (QListWidget* other : {List2, List3}) {
        connect(other, &QListWidget::currentRowChanged, this, [this, other](int row) {
            // Set while any list is being moved by code, so a row change echoed back does not
            // start another round.
            if (syncingSelection_)
                return;
            syncingSelection_ = true;
            for (QListWidget* list : {List1, List2, List3}) {
                if (list != other)
                    list->setCurrentRow(row);
            }
            syncingSelection_ = false;
        });
    }
    // A double-click shows the whole phrase in the viewer, which the elided row may cut.
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this] { showViewer(selectedText(List1)); });
    connect(Image1, &PictureButton::clicked, this, &QWidget::hide);
    connect(Image4, &PictureButton::clicked, Picture1, &QWidget::hide);
    connect(Image11, &PictureButton::clicked, this, &Form2::startForwardFlip);
    connect(Image5, &PictureButton::clicked, this, &Form2::openChangePanel);
    connect(Command2, &PictureButton::clicked, this, &Form2::removeEntry);
    connect(frame1, &AddPage::addClicked, this, &Form2::addEntry);
    connect(frame1, &AddPage::cancelClicked, this, &Form2::startBackwardFlip);
    // Both browse buttons open the same chooser; its OK writes into the add page and the change
    // panel alike.
    connect(frame1, &AddPage::browseClicked, Picture3, [this] {
        Picture3->show();
        Picture3->raise();
    });
    connect(Picture2, &ChangePanel::browseClicked, Picture3, [this] {
        Picture3->show();
        Picture3->raise();
    });
    connect(Picture2, &ChangePanel::saveClicked, this, &Form2::saveChange);
    connect(Picture2, &ChangePanel::cancelReleased, this, &Form2::cancelChange);
    connect(Picture3, &ExecutableChooser::okClicked, this, &Form2::chooserConfirmed);
    connect(Picture3, &ExecutableChooser::cancelClicked, Picture3, &QWidget::hide);
}

Form2::~Form2() = default;

void Form2::load() {
    // Timer1's first tick hides the card and stops the timer, so the card is hidden soon after
    // load.
    Timer1.start();
    Timer2.start();
    raise();
    dp.BlockPaste(Picture2->Text4);
    dp.BlockPaste(Text1);
    dp.BlockPaste(Text3);
    Picture3->load();
    // The first flip shape is set before the first showing, so the card never appears unshaped.
    ApplyShape(shaped_, FlipShape1);
    // From here on the timer can seed the default brain once the phrase list is empty.
    Timer3.start();
    frame1->loadPlugins();
    Picture10->Navigate(parts_.newsAddress);
    setWindowPicture(1);
}

void Form2::unload() {
    dp.UnblockPaste(Picture2->Text4);
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    picani.stop();
}

void Form2::showEditor() {
    // A window manager may place a window anew each time it is shown; the card asks for its place.
    if (keptPosition_) {
        move(*keptPosition_);
        // Lets moveEvent undo one placement by the window manager that differs from the kept
        // place.
        restoringPlace_ = true;
    }
    show();
    raise();
    activateWindow();
    // The keyboard starts in the list, where the arrows pick an entry. The brief showing at
    // creation may have left the focus anywhere.
    if (!shownByUser_ && !List1->isHidden())
        List1->setFocus(Qt::OtherFocusReason);
    shownByUser_ = true;
}

void Form2::hideEvent(QHideEvent* event) {
    // Only a hide of the window itself, not one when the screen goes away, marks the place; the
    // hide right after creation marks none, the card was never where the user could see it.
    if (shownByUser_ && !event->spontaneous())
        keptPosition_ = pos();
    // Any pending restore ends with the hide, so a later move is not undone.
    restoringPlace_ = false;
    QWidget::hideEvent(event);
}

void Form2::moveEvent(QMoveEvent* event) {
    // A manager that places the card elsewhere all the same, after it was shown, is overruled
    // once; from there on the card is where the manager and the user put it.
    if (restoringPlace_ && keptPosition_ && isVisible()) {
        // Example: kept place (100,200), manager puts the card at (0,0): it is moved back, and the
        // move to (100,200) then clears the flag.
        if (event->pos() == *keptPosition_)
            restoringPlace_ = false;
        else
            move(*keptPosition_);
    }
    QWidget::moveEvent(event);
}

void Form2::onTimer1() {
    // Stopping the timer makes this a single tick.
    hide();
    Timer1.stop();
}

void Form2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, pictures_[static_cast<std::size_t>(pictureFrame_)]);
}

void Form2::setWindowPicture(int frame) {
    // Repaints only when the frame actually changes.
    if (frame == pictureFrame_)
        return;
    pictureFrame_ = frame;
    update();
}

// Selection and status

void Form2::keepCurrentSelected() {
    // The current entry is the one the status line names; it is always the one highlighted.
    QListWidgetItem* current = List1->currentItem();
    if (current && List1->currentRow() >= 0 && !current->isSelected())
        current->setSelected(true);
}

void Form2::showWakePhrase() {
    if (List1->count() > 0)
        Picture10->setWakePhrase(List1->item(0)->text());
}

void Form2::selectionRule(int index) {
    keepCurrentSelected();
    syncingSelection_ = true;
    List2->setCurrentRow(index);
    List3->setCurrentRow(index);
    syncingSelection_ = false;
    // Rows 0 to 3 never offer Remove or Change; a row of -1 falls through to show both, and
    // statusRefresh hides them again when nothing is selected.
    if (index >= 0 && index <= 3) {
        Command2->hide();
        Image5->hide();
        return;
    }
    // A hand-edited brain may hold the type in lower case; such an entry is not offered for
    // changing.
    if (selectedText(List2) == QLatin1String("type")) {
        Image5->hide();
        return;
    }
    Command2->show();
    Image5->show();
}

bool Form2::statusRefresh() {
    const auto state = [this] {
        // Label text and both buttons' hidden flags are compared before and after, so a refresh
        // that changes nothing returns false.
        return std::tuple(Label6->text(), Image5->isHidden(), Command2->isHidden());
    };
    const auto before = state();
    if (!selectedText(List1).isEmpty()) {
        // The status line reads "type: argument", for example "Speak: hello".
        Label6->setText(selectedText(List2) + ": " + selectedText(List3));
    } else {
        Image5->hide();
        Command2->hide();
        // With nothing highlighted the status line names nothing either: the text of an entry no
        // longer selected (the brain was read again, say) would say otherwise.
        Label6->clear();
    }
    return state() != before;
}

void Form2::showViewer(const QString& text) {
    Texten->setPlainText(text);
    Picture1->show();
    Picture1->raise();
}

// Pages and flips

void Form2::startForwardFlip() {
    // The list page is hidden before the flip starts; onPicani then runs the frames up to the add
    // page.
    for (QWidget* control : {static_cast<QWidget*>(Picture19), static_cast<QWidget*>(Image11),
                             static_cast<QWidget*>(Image5), static_cast<QWidget*>(Command2),
                             static_cast<QWidget*>(List1), static_cast<QWidget*>(Image1),
                             static_cast<QWidget*>(Picture10), Picture8,
                             static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label8)})
        control->hide();
    picani.start();
}

void Form2::startBackwardFlip() {
    frame1->hide();
    picani.start();
}

void Form2::onPicani() {
    // Each tick moves one frame: forward from 1 up to 16, backward from 16 down to 1.
    if (flipForward)
        ++flipFrame;
    if (!flipForward)
        --flipFrame;
    if (flipFrame == 1) {
        ApplyShape(shaped_, FlipShape1);
        // Only the backward flip ends here: the list page comes back with row 0 current, the
        // direction is reset to forward and the timer stops.
        if (!flipForward) {
            for (QWidget* control :
                 {static_cast<QWidget*>(Image11), static_cast<QWidget*>(List1),
                  static_cast<QWidget*>(Image1), static_cast<QWidget*>(Picture10), Picture8,
                  static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label8),
                  static_cast<QWidget*>(Picture19)})
                control->show();
            List1->setCurrentRow(0);
            List1->setFocus(Qt::OtherFocusReason);
            flipForward = true;
            picani.stop();
        }
    }
    // Frames 2 to 15 take their shape from flipShape whichever way the card turns.
    if (flipFrame >= 2 && flipFrame <= 15)
        ApplyShape(shaped_, flipShape(flipFrame));
    // Frame 16 is reached only going forward, since the backward flip starts there and moves off
    // it on its first tick.
    if (flipFrame == 16) {
        ApplyShape(shaped_, FlipShape16);
        setWindowPicture(16);
        // The add page always opens on the Speak choice with the focus in the phrase field.
        frame1->clickChoice(AddPage::Choice::Speak);
        frame1->show();
        Text1->setFocus(Qt::OtherFocusReason);
        if (flipForward) {
            flipForward = false;
            picani.stop();
        }
    } else {
        // For frames 1 to 15 the picture index equals the frame number.
        setWindowPicture(flipFrame);
    }
}

// Adding, changing and removing

void Form2::addEntry() {
    // The type is read before the argument field may be rewritten below.
    const std::string type = frame1->storedType();
    if (frame1->choice() == AddPage::Choice::Action) {
        // For an Action the chosen key name replaces the argument with its code; a name with no
        // code leaves the field as typed.
        if (const auto code = KeyTable::codeOf(frame1->Combo1->currentText().toStdString()))
            Text3->setText(QString::fromUtf8(code->data(), static_cast<qsizetype>(code->size())));
    }
    appendEntry(Text1->text().toStdString(), Text3->text().toStdString(), type);
    Text1->clear();
    Text3->clear();
    // The fields are cleared before the card turns back, so the next add starts empty.
    startBackwardFlip();
}

void Form2::appendEntry(const std::string& phrase, const std::string& argument,
                        const std::string& type) {
    // The entry goes into the brain's lists first; the editor's phrase and type lists then get the
    // same phrase and type.
    main_.brain().mainLists().append(phrase, argument, type);
    phraseList_.append(phrase);
    typeList_.append(type);
    main_.saveAndReload();
}

Status Form2::teach(const std::string& phrase, const std::string& type,
                    const std::string& argument) {
    // Checks run in this order: both texts present, a known type (case must match, so "speak"
    // fails), not a reserved phrase, room left.
    if (phrase.empty() || argument.empty())
        return Status::failure("a phrase and an argument are needed");
    if (type != "Speak" && type != "Open" && type != "Type" && type != "Read")
        return Status::failure("the type is Speak, Open, Type or Read, not \"" + type + "\"");
    for (const auto reserved : Builtin::reservedPhrases) {
        if (phrase == reserved)
            return Status::failure("\"" + phrase + "\" is one of Parlon's own phrases");
    }
    if (main_.List1.count() >= BrainFileFormat::maxEntries)
        return Status::failure("the brain is full");
    appendEntry(phrase, argument, type);
    return Status::success();
}

Status Form2::forget(const std::string& phrase) {
    int removed = 0;
    // Walks from the end down to the first row past the built-in entries, so a removal never
    // shifts a row still to be visited and built-in entries are never touched; every matching
    // entry goes.
    for (int index = main_.List1.count() - 1; index >= Builtin::count; --index) {
        if (main_.List1.item(index) != phrase)
            continue;
        // The same index is removed from all six lists, keeping them aligned.
        for (EntryList* list :
             {static_cast<EntryList*>(&main_.List1), static_cast<EntryList*>(&main_.List2),
              static_cast<EntryList*>(&main_.List3), static_cast<EntryList*>(&phraseList_),
              static_cast<EntryList*>(&typeList_), static_cast<EntryList*>(&argumentList_)})
            list->removeAt(index);
        ++removed;
    }
    if (removed == 0)
        return Status::failure("no entry past the built-in ones has the phrase \"" + phrase + "\"");
    // Saved once after all removals, not once per entry.
    main_.saveAndReload();
    return Status::success();
}

void Form2::openChangePanel() {
    // The panel is given phrase, argument and type, in the order open expects.
    Picture2->open(selectedText(List1), selectedText(List3), selectedText(List2));
}

void Form2::saveChange() {
    // The phrase row comes from List1 and the argument row from List3; the selection syncing
    // normally keeps them equal. The type is left as it was.
    const int i = List1->currentRow();
    const int j = List3->currentRow();
    const std::string phrase = Picture2->Text5->text().toStdString();
    const std::string argument = Picture2->Text4->toPlainText().toStdString();
    phraseList_.setItem(i, phrase);
    argumentList_.setItem(j, argument);
    main_.List1.setItem(i, phrase);
    main_.List2.setItem(j, argument);
    main_.saveAndReload();
    Picture2->hide();
    // The panel is hidden first, then its fields are reset for the next opening.
    Picture2->makeFieldsEditable();
    Label6->clear();
}

void Form2::cancelChange() {
    Picture2->hide();
    Text1->clear();
    Text3->clear();
}

void Form2::removeEntry() {
    // All three rows are read before anything is removed, since removing an item moves a list's
    // selection.
    const int k = List3->currentRow();
    // Removing an item moves a list's selection; each list loses the item selected before.
    const int phraseIndex = List1->currentRow();
    const int typeIndex = List2->currentRow();
    syncingSelection_ = true;
    // List1's signals are blocked so selectionRule does not run mid-removal; syncingSelection_
    // keeps the List2 and List3 handlers from moving the others.
    const QSignalBlocker quiet(List1);
    phraseList_.removeAt(phraseIndex);
    typeList_.removeAt(typeIndex);
    argumentList_.removeAt(k);
    syncingSelection_ = false;
    // The brain's own lists all use the argument list's row.
    main_.List1.removeAt(k);
    main_.List2.removeAt(k);
    main_.List3.removeAt(k);
    main_.saveAndReload();
    Label6->clear();
}

void Form2::chooserConfirmed() {
    // The path goes into both the add page's argument and the change panel's, whichever page is
    // open.
    const QString path = QString::fromStdString(Picture3->chosenPath());
    Text3->setText(path);
    Picture3->hide();
    Picture2->Text4->setPlainText(path);
}

// The default brain

bool Form2::seedDefaultBrain() {
    // Returns true only when a default brain was written: the list must be empty, the brain must
    // allow seeding and a backup must succeed; each failure is logged once.
    if (List1->count() > 0)
        return false;
    BrainStore& brain = main_.brain();
    // Seeding must never replace what could not be read, nor a brain nobody kept a copy of.
    if (!brain.maySeed()) {
        Log::warningOnce("seed-unreadable", "the brain could not be read; the default brain is "
                                            "not written over it");
        return false;
    }
    const Status kept = brain.backupFiles();
    if (!kept) {
        Log::reportOnce("keeping a copy of the brain before the default brain replaces it", kept);
        return false;
    }
    BrainLists& mainLists = brain.mainLists();
    // The built-in entries are appended in their listed order to the brain and to the editor's
    // phrase and type lists.
    for (const auto& entry : Builtin::entries) {
        mainLists.append(std::string(entry.phrase), std::string(entry.argument),
                         std::string(entry.type));
        phraseList_.append(std::string(entry.phrase));
        typeList_.append(std::string(entry.type));
    }
    main_.saveAndReload();
    Text1->clear();
    Text3->clear();
    return true;
}

// Mouse

void Form2::drag(QMouseEvent* event) {
    // Any buttons other than the left one alone end a manual drag.
    if (event->buttons() != Qt::LeftButton) {
        manualDrag_ = false;
        return;
    }
    // A drag by the user cancels a pending restore, so moveEvent does not pull the card back.
    restoringPlace_ = false;
    const QPoint global = event->globalPosition().toPoint();
    if (manualDrag_) {
        // Example: pressed at (500,300) with the card at (450,280), the offset is (50,20); the
        // mouse at (600,400) puts the card at (550,380).
        move(global - dragOffset_);
        return;
    }
    // The window manager moves the card as if its title bar were dragged; without one, the card
    // follows the mouse itself.
    if (WindowDrag::startSystemMove(*this))
        return;
    manualDrag_ = true;
    // The offset from the card's corner is kept so the card does not jump to the cursor.
    dragOffset_ = global - pos();
}

void Form2::mouseMoveEvent(QMouseEvent* event) {
    drag(event);
}

void Form2::mouseReleaseEvent(QMouseEvent*) {
    manualDrag_ = false;
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove &&
        (watched == frame1 || watched == Picture2 || watched == Picture3)) {
        drag(static_cast<QMouseEvent*>(event));
        // Returns false so the page still gets its own mouse moves.
        return false;
    }
    if (type == QEvent::MouseButtonRelease)
        manualDrag_ = false;
    if ((type == QEvent::Show || type == QEvent::Hide) &&
        (watched == frame1 || watched == Picture1 || watched == Picture2 || watched == Picture3))
        panelShownOrHidden(static_cast<QWidget*>(watched), type == QEvent::Show);
    if (type == QEvent::MouseButtonDblClick) {
        if (watched == Label6) {
            showViewer(Label6->text());
            return true;
        }
        if (watched == Label8) {
            // Failure to open the address is reported, not raised.
            Log::report("opening the product's web page",
                        parts_.urls.open(Label8->text().toStdString()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keyboard

void Form2::panelShownOrHidden(QWidget* panel, bool shown) {
    // A panel also hears of the window's own showing and hiding; only its own counts here.
    if (panel->isHidden() == shown)
        return;
    // What a panel covers is out of the keyboard's reach while the panel is open.
    const bool chooser = !Picture3->isHidden();
    // The list page is covered while any panel is open; the chooser also covers both editing
    // pages.
    const bool listCovered =
        chooser || !Picture2->isHidden() || !Picture1->isHidden() || !frame1->isHidden();
    for (QWidget* control : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(List1),
                             static_cast<QWidget*>(Image11), static_cast<QWidget*>(Command2),
                             static_cast<QWidget*>(Image5)})
        control->setEnabled(!listCovered);
    frame1->setEnabled(!chooser);
    Picture2->setEnabled(!chooser);
    if (shown) {
        if (panel == Picture2)
            Picture2->Text5->setFocus(Qt::OtherFocusReason);
        else if (panel == Picture3)
            Picture3->Dir1->setFocus(Qt::OtherFocusReason);
        else if (panel == Picture1)
            Image4->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The flip places the focus itself when it turns the card.
    if (panel == frame1 || chooser)
        return;
    // Back to where the user was before the panel opened.
    if (!Picture2->isHidden())
        Picture2->Text4->setFocus(Qt::OtherFocusReason);
    else if (!frame1->isHidden())
        Text3->setFocus(Qt::OtherFocusReason);
    else if (!List1->isHidden())
        List1->setFocus(Qt::OtherFocusReason);
}

void Form2::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Only Escape and Enter with at most the keypad modifier are handled here; everything else
    // goes to the default handling.
    if ((key != Qt::Key_Escape && !enter) || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // While the card turns, no page is there to act on.
    if (picani.isEnabled())
        return;
    if (enter) {
        // A focused button takes Enter as in any dialog; a focused choice leaves it to the page.
        auto* button = qobject_cast<PictureButton*>(focusWidget());
        // The add page's choice buttons are left out, so Enter on one of them falls through to the
        // page's own handling.
        const PictureButton* choices[] = {frame1->Image13, frame1->Image14, frame1->Image15,
                                          frame1->Image16, frame1->Image17, frame1->Image18,
                                          frame1->Image10, frame1->Image2};
        if (button &&
            std::find(std::begin(choices), std::end(choices), button) == std::end(choices)) {
            button->click();
            return;
        }
    }
    // Panels are handled innermost first: chooser, viewer, change panel, add page, then the list
    // page.
    if (!Picture3->isHidden()) {
        // Escape cancels the chooser; Enter confirms only when the program list has focus and a
        // current item.
        if (!enter)
            Picture3->cancelClicked();
        else if (focusWidget() == Picture3->File1 && Picture3->File1->currentItem())
            Picture3->okClicked();
        return;
    }
    if (!Picture1->isHidden()) {
        Picture1->hide();
        return;
    }
    if (!Picture2->isHidden()) {
        if (!enter) {
            Picture2->makeFieldsEditable();
            cancelChange();
        } else if (!Picture2->Image8->isHidden()) {
            saveChange();
        }
        return;
    }
    if (!frame1->isHidden()) {
        if (!enter)
            startBackwardFlip();
        else if (!frame1->Command1->isHidden())
            addEntry();
        return;
    }
    // On the list page Escape hides the card and Enter does nothing.
    if (!enter)
        hide();
}
