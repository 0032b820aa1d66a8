// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSmiley.h"

#include "Assets.h"
#include "CharacterPictures.h"
#include "brain/BuiltinEntries.h"
#include "core/Scheduler.h"
#include "platform/linux/WindowDrag.h"
#include "shapes/Shapes.h"
#include "shell/Form1.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {

// What differs between the two characters: the head's name, the wake phrase stored as phrase 0,
// the greeting said when it is chosen, and the picture's size in pixels.
struct CharacterFacts {
    const char* head;
    std::string_view wakePhrase;
    const char* greeting;
    QSize size;
};

CharacterFacts factsOf(frmSmiley::Character character) {
    // Any character other than Nubo, None included, gets Zel's facts; pictureSize answers None
    // itself.
    if (character == frmSmiley::Character::Nubo)
        return {"nubo", Builtin::nuboWakePhrase, "Whats up?", QSize(86, 96)};
    return {"zel", Builtin::zelWakePhrase, "Hello", QSize(81, 83)};
}

// Twips to pixels at the program's fixed 15 twips per pixel.
constexpr int px(int twips) {
    // For example 370 twips give 377 / 15 = 25 pixels and 1030 give 69.
    return (twips + 7) / 15;
}

QLabel* layer(QWidget* parent, const char* name, const QPixmap& picture, QPoint at) {
    // Each layer starts hidden and lets mouse events through; a null picture still gets a 1 by 1
    // pixel geometry.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setPixmap(picture);
    // In window pixels: a picture drawn for a scaled screen has more device pixels.
    label->setGeometry(
        QRect(at, picture.isNull() ? QSize(1, 1) : picture.deviceIndependentSize().toSize()));
    label->hide();
    return label;
}

// The fixed first place, unless a screen too small in window pixels (a scaled one) has no room
// for it: then as near to it as that screen allows, so that the character can be seen at all.
QPoint firstPlace() {
    const QPoint place = frmSmiley::firstPosition;
    const QSize largest(86, 96);
    // Both corners of the larger picture, 86 by 96 pixels, must lie on a screen; the far corner is
    // 85 and 95 pixels from the first.
    if (QGuiApplication::screenAt(place) && QGuiApplication::screenAt(place + QPoint(85, 95)))
        return place;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return place;
    const QRect area = screen->availableGeometry();
    // The upper bounds never fall below the lower ones, as std::clamp needs, so a screen smaller
    // than the picture puts the character at its top left corner.
    return {std::clamp(place.x(), area.left(),
                       std::max(area.left(), area.right() + 1 - largest.width())),
            std::clamp(place.y(), area.top(),
                       std::max(area.top(), area.bottom() + 1 - largest.height()))};
}

} // namespace

// The switch timers run switchTo once, which stops them; random starts idle moves, aninubo steps
// through the animation table, talk moves the mouth and wink blinks.
frmSmiley::frmSmiley(Form1& main, Scheduler& scheduler)
    : firstSwitch(scheduler, "firstSwitch", 1, [this] { switchTo(Character::Nubo); })
    , secondSwitch(scheduler, "secondSwitch", 1, [this] { switchTo(Character::Zel); })
    , random(scheduler, "random", 30000, [this] { onRandom(); })
    , aninubo(scheduler, "aninubo", 160, [this] { onAninubo(); })
    , talk(scheduler, "talk", 150, [this] { onTalk(); })
    , wink(scheduler, "wink", blinkTickMs, [this] { onWink(); })
    , main_(main)
    , scheduler_(scheduler)
    , regionPort_(*this)
    , shaped_(ShapedWindow::Kind::Character, regionPort_) {
    setObjectName("frmSmiley");
    setWindowTitle(QStringLiteral("Parlon"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowIcon(QIcon(Assets::pixmap("icon-48.png")));
    move(firstPlace());

    // Mouth and closed-eye pictures per face, calm at 0 and angry at 1: angry 1 with i 0 loads
    // nubomad1 and zelmad1.
    for (std::size_t angry = 0; angry < 2; ++angry) {
        const QString face = angry ? "mad" : "";
        for (int i = 0; i < 3; ++i) {
            nuboMouths_[angry][static_cast<std::size_t>(i)] =
                CharacterPictures::load(QString("nubo%1%2").arg(face).arg(i + 1));
            zelMouths_[angry][static_cast<std::size_t>(i)] =
                CharacterPictures::load(QString("zel%1%2").arg(face).arg(i + 1));
        }
        nuboWink_[angry] = CharacterPictures::load("nubo" + face + "wink");
        zelWink_[angry] = CharacterPictures::load("zel" + face + "wink");
    }

    nubomad = layer(this, "nubomad", CharacterPictures::load("nubomad"), {0, 0});
    zelmad = layer(this, "zelmad", CharacterPictures::load("zelmad"), {0, 0});
    mouth = layer(this, "mouth", nuboMouths_[0][0], {px(370), px(1030)});
    zelmouth = layer(this, "zelmouth", zelMouths_[0][0], {px(405), px(825)});
    eye = layer(this, "eye", nuboWink_[0], {px(225), px(510)});
    // Frames are stored at the index of their own number, 4 to 13 for Nubo and 4 to 12 for Zel, so
    // the animation table names them directly.
    for (int n = 4; n <= 13; ++n)
        nuboFrames[static_cast<std::size_t>(n)] =
            layer(this, qPrintable(QString("nubo%1").arg(n)),
                  CharacterPictures::load(QString("nubo%1").arg(n)), {0, 0});
    for (int n = 4; n <= 12; ++n)
        zelFrames[static_cast<std::size_t>(n)] =
            layer(this, qPrintable(QString("zel%1").arg(n)),
                  CharacterPictures::load(QString("zel%1").arg(n)), {0, 0});
    // Made after the layers, Image1 lies above them and takes the window's mouse through
    // eventFilter; 1455 twips are 97 pixels, more than either picture.
    Image1 = new QWidget(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, px(1455), px(1455));
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);

    // The eyes start closed; they open when the blink count first comes round.
    eye->show();
    // With a zero size the window is a hidden 1 by 1 placeholder until a character is chosen.
    setCharacterSize(QSize(0, 0));
}

frmSmiley::~frmSmiley() = default;

void frmSmiley::setVisible(bool visible) {
    // Mapping a placeholder only to withdraw it moments later races the window manager, which
    // can drop the map that follows and leave the character unseen.
    if (visible && size_.isEmpty())
        return;
    QWidget::setVisible(visible);
}

QSize frmSmiley::pictureSize() const {
    return base_ == Character::None ? QSize(0, 0) : factsOf(base_).size;
}

void frmSmiley::setCharacterSize(QSize size) {
    size_ = size;
    // Hidden, it keeps its place and its timers.
    if (size.isEmpty()) {
        resize(1, 1);
        hide();
        return;
    }
    resize(size);
    // A size set before load has marked the window as loaded does not show it.
    if (!isVisible() && property("loaded").toBool())
        show();
}

void frmSmiley::load() {
    // The mark comes first so that sizeToPicture below can show the window.
    setProperty("loaded", true);
    animationStep = -1;
    head = "nubo";
    nuboIdleTurn = 0;
    zelIdleTurn = 0;
    mouthStep = 0;
    random.start();
    startBlinking();
    // Entry 1's argument holds the visibility; any text other than the two known ones leaves the
    // size and the menu item's text alone.
    const std::string shown = main_.List2.itemOrEmpty(1);
    if (shown == Builtin::characterHidden) {
        hideCharacter();
        main_.hii->setText("Show Character");
    } else if (shown == Builtin::characterShown) {
        sizeToPicture();
        main_.hii->setText("Hide Character");
    }
    SetTopmost();
}

void frmSmiley::applyStoredCharacter(const std::string& wakePhrase) {
    // A wake phrase of neither character changes nothing; otherwise the switch timer runs switchTo
    // on its tick and the menu item of the character in use is disabled.
    if (wakePhrase == Builtin::zelWakePhrase) {
        head = "zel";
        zelMouthFrame_ = 0;
        matchLayersToFace();
        secondSwitch.start();
        main_.secondCharacterMenu->setEnabled(false);
    }
    if (wakePhrase == Builtin::nuboWakePhrase) {
        head = "nubo";
        nuboMouthFrame_ = 0;
        matchLayersToFace();
        firstSwitch.start();
        main_.firstCharacterMenu->setEnabled(false);
    }
}

void frmSmiley::hideCharacter() {
    setCharacterSize(QSize(0, 0));
}

void frmSmiley::sizeToPicture() {
    setCharacterSize(pictureSize());
}

void frmSmiley::SetTopmost() {
    if (isVisible())
        raise();
}

void frmSmiley::takeFocus() {
    if (isVisible())
        activateWindow();
}

void frmSmiley::paintEvent(QPaintEvent*) {
    if (background_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
}

// Runs once from a switch timer, which it stops at its end: hides the other head's mouth, calms
// the face with this head's closed-eye picture, then loads the base picture and takes its size and
// outline.
void frmSmiley::switchTo(Character character) {
    const bool nubo = character == Character::Nubo;
    (nubo ? zelmouth : mouth)->hide();
    eyeOfNubo_ = nubo;
    hideAngryFaces();
    head = factsOf(character).head;
    base_ = character;
    background_ = CharacterPictures::load(nubo ? "nubo" : "zel");
    update();
    setCharacterSize(factsOf(character).size);
    ApplyShape(shaped_, nubo ? NuboShape : ZelShape);
    SetTopmost();
    mouthStep = 0;
    (nubo ? firstSwitch : secondSwitch).stop();
}

// The new head's first mouth picture is set before its switch runs; the chosen character's menu
// item ends disabled and the other's enabled.
void frmSmiley::selectCharacter(Character character) {
    const CharacterFacts facts = factsOf(character);
    const bool nubo = character == Character::Nubo;
    (nubo ? nuboMouthFrame_ : zelMouthFrame_) = 0;
    matchLayersToFace();
    (nubo ? firstSwitch : secondSwitch).start();
    sizeToPicture();
    main_.hii->setText("Hide Character");
    main_.List2.setItem(1, std::string(Builtin::characterShown));
    main_.bub->setEnabled(true);
    // The first save keeps the visibility; phrase 0 is then set on the lists the reload refilled,
    // in the editor too when it exists, and saved again.
    main_.saveAndReload();
    main_.List1.setItem(0, std::string(facts.wakePhrase));
    if (BrainLists* editor = main_.brain().editorLists())
        editor->phrases.setItem(0, std::string(facts.wakePhrase));
    main_.saveAndReload();
    main_.speaker().say(facts.greeting);
    main_.speaker().show(facts.greeting);
    main_.hii->setText("Hide Character");
    (nubo ? main_.secondCharacterMenu : main_.firstCharacterMenu)->setEnabled(true);
    (nubo ? main_.firstCharacterMenu : main_.secondCharacterMenu)->setEnabled(false);
}

void frmSmiley::firstCharacterMenuClick() {
    selectCharacter(Character::Nubo);
}

void frmSmiley::secondCharacterMenuClick() {
    selectCharacter(Character::Zel);
}

void frmSmiley::hiiClick() {
    // The menu item's text is the state: anything but "Hide Character" means hidden, and the click
    // shows the character.
    if (main_.hii->text() != "Hide Character") {
        sizeToPicture();
        main_.hii->setText("Hide Character");
        main_.List2.setItem(1, std::string(Builtin::characterShown));
        main_.bub->setEnabled(true);
    } else {
        hideCharacter();
        main_.hii->setText("Show Character");
        main_.List2.setItem(1, std::string(Builtin::characterHidden));
        // Hiding with the Bubble item checked runs its click handler and disables the item while
        // no character is shown; showing enables it again.
        if (main_.bub->isChecked()) {
            main_.bubClick();
            main_.bub->setEnabled(false);
        }
    }
    // Either way the new visibility in entry 1's argument is saved and the brain reloaded.
    main_.saveAndReload();
}

// Animation

void frmSmiley::showFrame(bool nubo, int first, int last, int shown) {
    // Only the frame numbered shown stays visible from first to last; a number outside the range,
    // such as -1, hides them all. The range must lie within the frame arrays.
    for (int n = first; n <= last; ++n) {
        QLabel* frame = (nubo ? nuboFrames.data() : zelFrames.data())[n];
        frame->setVisible(n == shown);
    }
}

void frmSmiley::hideFrames(bool nubo, int first, int last) {
    showFrame(nubo, first, last, -1);
}

void frmSmiley::applyAnimationStep(int step) {
    // Steps that are not listed leave the frame of the step before on screen for another tick.
    struct Show {
        int step;
        bool nubo;
        int first, last, frame;
    };
    // Steps 1 to 7 are Nubo falling asleep, 9 to 15 Zel falling asleep, 17 to 22 and 24 to 31
    // Nubo's idle moves, 33 to 37 and 39 to 44 Zel's; each ends at a step in the switch below.
    static constexpr Show shows[] = {
        {1, true, 4, 7, 4},      {2, true, 4, 7, 5},      {3, true, 4, 7, 6},
        {4, true, 4, 7, 7},      {5, true, 4, 7, 6},      {6, true, 4, 7, 5},
        {7, true, 4, 7, 4},      {9, false, 4, 6, 4},     {10, false, 4, 6, 5},
        {11, false, 4, 6, 6},    {14, false, 4, 6, 5},    {15, false, 4, 6, 4},
        {17, true, 8, 10, 8},    {18, true, 8, 10, 9},    {19, true, 8, 10, 10},
        {21, true, 8, 10, 9},    {22, true, 8, 10, 8},    {24, true, 11, 13, 11},
        {25, true, 11, 13, 12},  {26, true, 11, 13, 13},  {30, true, 11, 13, 12},
        {31, true, 11, 13, 11},  {33, false, 7, 9, 7},    {34, false, 7, 9, 8},
        {35, false, 7, 9, 9},    {36, false, 7, 9, 8},    {37, false, 7, 9, 7},
        {39, false, 10, 12, 10}, {41, false, 10, 12, 11}, {42, false, 10, 12, 12},
        {43, false, 10, 12, 11}, {44, false, 10, 12, 10},
    };
    for (const Show& s : shows) {
        if (s.step == step) {
            showFrame(s.nubo, s.first, s.last, s.frame);
            return;
        }
    }
    auto fallAsleepEnd = [this] {
        stopBlinking();
        eye->show();
        aninubo.stop();
    };
    switch (step) {
    // Step 0 opens Nubo's sleep sequence by clearing its frames.
    case 0:
        hideFrames(true, 4, 7);
        break;
    case 8:
        // The counter goes back to -1, where Nubo's sleep sequence starts.
        hideFrames(true, 4, 7);
        animationStep = -1;
        fallAsleepEnd();
        break;
    case 16:
        // Both sleep sequences end with closed eyes, no blinking and the step timer stopped.
        hideFrames(false, 4, 6);
        fallAsleepEnd();
        break;
    case 23:
        // Idle sequences end by hiding their frames and stopping the step timer; blinking goes on.
        hideFrames(true, 8, 10);
        aninubo.stop();
        break;
    case 32:
        hideFrames(true, 11, 13);
        aninubo.stop();
        break;
    case 38:
        hideFrames(false, 7, 9);
        aninubo.stop();
        break;
    case 45:
        hideFrames(false, 10, 12);
        aninubo.stop();
        break;
    default:
        break;
    }
}

void frmSmiley::onAninubo() {
    // The step is raised before it is applied, so a sequence starts one above the value set:
    // Nubo's idle turn 0 sets 16 and shows step 17 first.
    ++animationStep;
    applyAnimationStep(animationStep);
}

void frmSmiley::onRandom() {
    // While the en item is checked no idle move starts.
    if (main_.en->isChecked())
        return;
    if (head == "nubo") {
        // Each head alternates its two idle sequences: 16 and 23 for Nubo, 32 and 38 for Zel.
        animationStep = nuboIdleTurn == 0 ? 16 : 23;
        aninubo.start();
        nuboIdleTurn = 1 - nuboIdleTurn;
    } else if (head == "zel") {
        animationStep = zelIdleTurn == 0 ? 32 : 38;
        aninubo.start();
        zelIdleTurn = 1 - zelIdleTurn;
    }
}

void frmSmiley::onTalk() {
    const bool nubo = head == "nubo";
    QLabel* layerOfHead = nubo ? mouth : zelmouth;
    layerOfHead->show();
    (nubo ? nuboMouthFrame_ : zelMouthFrame_) = mouthStep;
    matchLayersToFace();
    // The mouth shows frames 0, 1, 2, 0 and on, one per tick of talk.
    mouthStep = (mouthStep + 1) % 3;
}

void frmSmiley::matchLayersToFace() {
    // Every mouse move passes here; a layer that already shows its picture is not repainted.
    auto put = [](QLabel* layer, const QPixmap& picture) {
        // Pixmaps are compared by cache key, so an unchanged picture does not reset the label.
        if (layer->pixmap().cacheKey() != picture.cacheKey())
            layer->setPixmap(picture);
    };
    // A visible angry layer picks angry mouths and eyes; isVisibleTo(this) looks at the layer
    // alone, so this works while the window is hidden.
    const std::size_t nuboAngry = nubomad->isVisibleTo(this) ? 1 : 0;
    const std::size_t zelAngry = zelmad->isVisibleTo(this) ? 1 : 0;
    put(mouth, nuboMouths_[nuboAngry][static_cast<std::size_t>(nuboMouthFrame_)]);
    put(zelmouth, zelMouths_[zelAngry][static_cast<std::size_t>(zelMouthFrame_)]);
    put(eye, eyeOfNubo_ ? nuboWink_[nuboAngry] : zelWink_[zelAngry]);
}

// The blink counter counts 10 ms ticks, but only its counts 210 and 220 show anything; the timer
// sleeps through the ticks in between and counts them when it wakes, so the eyes blink at the same
// moments at a tiny fraction of the wake-ups.
void frmSmiley::onWink() {
    // The wake-up comes after the interval scheduleBlink set, so the count lands on its target:
    // from 0 the timer waits 210 ticks and the eyes close, then 10 ticks later they open and the
    // count restarts at 0.
    blinkCount += wink.interval() / blinkTickMs;
    if (blinkCount == 210)
        eye->show();
    if (blinkCount >= 220) {
        eye->hide();
        blinkCount = 0;
    }
    scheduleBlink();
}

void frmSmiley::scheduleBlink() {
    // The arming time lets stopBlinking count the ticks that passed.
    const int next = blinkCount < 210 ? 210 : 220;
    winkArmedAt_ = scheduler_.nowMs();
    wink.setInterval((next - blinkCount) * blinkTickMs);
}

void frmSmiley::startBlinking() {
    // A second start keeps the running count instead of re-arming.
    if (wink.isEnabled())
        return;
    wink.start();
    scheduleBlink();
}

void frmSmiley::stopBlinking() {
    // A second stop does not count the passed ticks again.
    if (!wink.isEnabled())
        return;
    // The ticks that would have come by now still count.
    blinkCount += static_cast<int>((scheduler_.nowMs() - winkArmedAt_) / blinkTickMs);
    wink.stop();
}

void frmSmiley::goToSleep() {
    // Sleep clears every idle frame of both heads and closes the eyes without blinking.
    hideFrames(true, 8, 13);
    hideFrames(false, 7, 12);
    stopBlinking();
    eye->show();
    aninubo.stop();
}

void frmSmiley::wakeUp() {
    // Blinking resumes from the count left at sleep, with the eyes open.
    startBlinking();
    eye->hide();
}

void frmSmiley::hideAngryFaces() {
    nubomad->hide();
    zelmad->hide();
    matchLayersToFace();
}

void frmSmiley::showAngryFace() {
    // With no head set, neither angry layer shows.
    if (head == "nubo")
        nubomad->show();
    if (head == "zel")
        zelmad->show();
    matchLayersToFace();
}

void frmSmiley::onSpeakingStarted() {
    // The idle timer stops while speaking, so no idle move starts under the talking mouth.
    talk.start();
    random.stop();
}

void frmSmiley::onSpeakingFinished(bool asleep) {
    talk.stop();
    zelmouth->hide();
    mouth->hide();
    hideAngryFaces();
    // Finishing while asleep replays the sleep sequence: Nubo from -1, whose first tick is step 0,
    // and Zel from 8, whose first tick is step 9.
    if (asleep) {
        if (head == "nubo") {
            animationStep = -1;
            aninubo.start();
        }
        if (head == "zel") {
            animationStep = 8;
            aninubo.start();
        }
    }
    random.start();
}

// Mouse

void frmSmiley::mousePressed(Qt::MouseButton button) {
    // A right click opens the popup menu at the cursor and waits for it to close; every press then
    // makes the face angry.
    if (button == Qt::RightButton)
        main_.popup->exec(QCursor::pos());
    showAngryFace();
}

void frmSmiley::mouseMoved(Qt::MouseButtons buttons, QPoint globalPosition) {
    // Any buttons but the left one alone, none included, end a manual drag and calm the face.
    if (buttons != Qt::LeftButton) {
        manualDrag_ = false;
        hideAngryFaces();
        return;
    }
    if (manualDrag_) {
        // The offset taken at the drag's start keeps the mouse on the same point of the window:
        // pressed 10 pixels into it, the corner stays 10 pixels behind the mouse.
        move(globalPosition - dragOffset_);
        return;
    }
    SetTopmost();
    // The window manager moves the window with the mouse; without one, the window follows the
    // mouse itself.
    if (WindowDrag::startSystemMove(*this))
        return;
    manualDrag_ = true;
    dragOffset_ = globalPosition - pos();
}

bool frmSmiley::eventFilter(QObject* watched, QEvent* event) {
    // Only Image1's events are handled; its press, move and release events are consumed here.
    if (watched != Image1)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePressed(static_cast<QMouseEvent*>(event)->button());
        return true;
    case QEvent::MouseMove: {
        auto* mouseEvent = static_cast<QMouseEvent*>(event);
        mouseMoved(mouseEvent->buttons(), mouseEvent->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        manualDrag_ = false;
        // The face stays angry while the window manager drags the window.
        if (!WindowDrag::isStandInRelease(*event))
            hideAngryFaces();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
