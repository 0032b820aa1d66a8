// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddPage.h"

#include "ArtworkLayout.h"
#include "Assets.h"
#include "KeyTable.h"
#include "PictureButton.h"
#include "brain/BuiltinEntries.h"
#include "core/FileAccess.h"
#include "core/Log.h"
#include "platform/FileSystemBrowser.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <filesystem>

namespace {

// Argument widths in the table are in twips. 3375 / 15 gives a field 225 px wide, and 2895 / 15
// gives 193 px.
constexpr int twipsPerPixel = 15;
using ArtworkLayout::Box;

// There is one entry per choice. The table must stay in the order of Choice, because layoutOf
// indexes it by the enum's value.
struct ChoiceLayout {
    AddPage::Choice choice;
    int indicatorLeftTwips;
    int argumentWidthTwips;
    // The type stored with the entry. Action and Type both store "Type", so the stored type alone
    // does not tell them apart.
    const char* type;
    // What the argument field holds for this choice, shown while it is empty.
    const char* argumentLabel;
};
// The same index i also picks the constructor's names, captions, pictures and
// ArtworkLayout::typeImages[i]. Reordering this table means reordering all of them.
constexpr std::array<ChoiceLayout, 5> choices = {{
    {AddPage::Choice::Action, 295, 3375, "Type", "The key I press, chosen below"},
    {AddPage::Choice::Open, 1075, 2895, "Open", "The program I start"},
    {AddPage::Choice::Speak, 1800, 3375, "Speak", "What I say"},
    {AddPage::Choice::Type, 2585, 3375, "Type", "The keys I type"},
    {AddPage::Choice::Read, 3265, 3375, "Read", "What I read"},
}};

struct ReadRow {
    const char* argument;
    int indicatorTopTwips;
};
// A row's indicatorTopTwips is compared with readIndicatorTop_ in setUp. The default of 120
// therefore selects "the time".
constexpr std::array<ReadRow, 3> readRows = {{
    {"the time", 120},
    {"the date", 360},
    {"the selected text", 555},
}};

// The enum's value is the index: Action 0 up to Read 4.
const ChoiceLayout& layoutOf(AddPage::Choice choice) {
    return choices[static_cast<std::size_t>(choice)];
}

// The fields draw their own frame: one that a hidden or narrowed field leaves behind would be a
// dead field in the picture. The focused field's frame is stronger.
QString fieldStyle() {
    // The focused frame trades 1 px of padding for 1 px of border (1 + 3 = 2 + 2), so the text
    // does not shift when the field takes focus.
    return QStringLiteral(
        "QLineEdit { background: white; border: 1px solid rgb(150, 168, 196); "
        "border-radius: 3px; padding: 0 3px; }"
        "QLineEdit:focus { border: 2px solid rgb(47, 111, 208); padding: 0 2px; }");
}

// An empty picture name leaves the label without a pixmap. Ownership passes to parent.
QLabel* image(QWidget* parent, const char* name, const QString& pictureName, const QRect& at) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (!pictureName.isEmpty())
        label->setPixmap(Assets::pixmap(pictureName + ".png"));
    label->setGeometry(at);
    return label;
}

} // namespace

AddPage::AddPage(QWidget* parent, Parts parts)
    : QWidget(parent)
    , parts_(std::move(parts))
    , picture_(Assets::pixmap("frame1.png")) {
    setObjectName("frame1");
    // The page has a fixed size that matches its background picture, which is drawn unscaled at
    // the origin.
    setGeometry(0, 0, 287, 389);

    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(Assets::rect(ArtworkLayout::phraseField));
    Text1->setStyleSheet(fieldStyle());
    Text1->setPlaceholderText("The phrase I listen for");
    Text1->setToolTip("The sound to recognise. Type a word in here, or, to get the program to "
                      "recognise letter (eg, ICQ), type in one letter at a time with a space in "
                      "between (eg, i c q)");

    // The option buttons hold the choice; the user picks it through the pictures above them.
    auto* group = new QButtonGroup(this);
    // These arrays run parallel to choices: index i names the widgets of choices[i].
    const char* optionNames[] = {"Actionn", "Option1", "Option4", "Option2", "readOP"};
    const char* optionCaptions[] = {"Action", "Open", "Speak", "Type", "Read"};
    QRadioButton** options[] = {&Actionn, &Option1, &Option4, &Option2, &readOP};
    PictureButton** pictures[] = {&Image13, &Image14, &Image15, &Image16, &Image17};
    const char* pictureNames[] = {"Image13", "Image14", "Image15", "Image16", "Image17"};
    const char* pictureFiles[] = {"type-action", "type-open", "type-speak", "type-type",
                                  "type-read"};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto* option = new QRadioButton(optionCaptions[i], this);
        option->setObjectName(optionNames[i]);
        // The radio buttons stay hidden. They exist so that exactly one choice is checked, through
        // the exclusive group.
        option->hide();
        group->addButton(option);
        *options[i] = option;
        const Choice choice = choices[i].choice;
        // toggled fires for the button turning off and for the one turning on. Only the one
        // turning on sets the page up, so each change runs setUp once.
        connect(option, &QRadioButton::toggled, this, [this, choice](bool on) {
            if (on)
                setUp(choice);
        });
        auto* picture =
            new PictureButton(this, pictureNames[i], "", QString(),
                              Assets::pixmap(QString::fromLatin1(pictureFiles[i]) + ".png"));
        picture->setGeometry(Assets::rect(ArtworkLayout::typeImages[i]));
        picture->setToolTip(optionCaptions[i]);
        picture->setAccessibleName(optionCaptions[i]);
        connect(picture, &PictureButton::clicked, this, [this, choice] { clickChoice(choice); });
        *pictures[i] = picture;
    }
    // The dot starts under the third picture (index 2, Speak), which matches Option4 being checked
    // at the end of the constructor.
    dot =
        image(this, "dot", "dot", QRect(ArtworkLayout::dotLefts[2], ArtworkLayout::dotTop, 38, 4));

    Text3 = new QLineEdit(this);
    Text3->setObjectName("Text3");
    Text3->setGeometry(Assets::rect(ArtworkLayout::argumentField));
    Text3->setStyleSheet(fieldStyle());

    const QRect lower = Assets::rect(ArtworkLayout::lowerPanel);
    // The Read rows and their indicator are children of readme, so showing or hiding readme
    // carries them along.
    readme = image(this, "readme", "readme", lower);
    PictureButton** rows[] = {&Image18, &Image10, &Image2};
    const char* rowNames[] = {"Image18", "Image10", "Image2"};
    for (std::size_t i = 0; i < readRows.size(); ++i) {
        // The rows have no picture of their own. They are click areas over the readme artwork.
        auto* row = new PictureButton(readme, rowNames[i], "", QString(), QPixmap());
        row->setGeometry(Assets::rect(ArtworkLayout::readRows[i]));
        row->setToolTip(readRows[i].argument);
        row->setAccessibleName(readRows[i].argument);
        connect(row, &PictureButton::clicked, this,
                [this, i] { clickReadArgument(static_cast<int>(i)); });
        *rows[i] = row;
    }
    // The indicator starts at the first row, the time, which matches readIndicatorTop_'s default
    // of 120.
    dotti = image(readme, "dotti", "dotti",
                  QRect(ArtworkLayout::dottiLeft, ArtworkLayout::dottiTops[0], 8, 8));
    readme->hide();

    Picture4 = new QWidget(this);
    Picture4->setObjectName("Picture4");
    // The key chooser sits inside the lower panel, 8 px in from each side and 14 px down.
    Picture4->setGeometry(lower.x() + 8, lower.y() + 14, lower.width() - 16, 26);
    Combo1 = new QComboBox(Picture4);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    // Enter adds the entry; it does not add the typed text to the key names.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setGeometry(0, 0, Picture4->width(), 26);
    Combo1->setToolTip("The key I press");
    // Key names are listed in KeyTable order. keyCodeOrArgument later looks the typed or chosen
    // name up again by text.
    for (const auto& key : KeyTable::keys)
        Combo1->addItem(
            QString::fromUtf8(key.name.data(), static_cast<qsizetype>(key.name.size())));
    // The drop-down opens naming "Enter" rather than being empty.
    Combo1->setEditText("Enter");
    Picture4->hide();

    // The browse button only emits browseClicked, and the owner does the browsing. It is shown for
    // Open alone.
    Command3 = new PictureButton(this, "Command3", "", QString(), Assets::pixmap("browse.png"));
    Command3->setGeometry(Assets::rect(ArtworkLayout::browseButton));
    Command3->setToolTip("Choose a program");
    Command3->setAccessibleName("Choose a program");
    Command3->hide();

    // A text link with no picture. Clicking it shows the plugin list in the lower panel.
    Label1 = new PictureButton(this, "Label1", "Label1Caption", "Load a plugin", QPixmap());
    Label1->caption()->setStyleSheet(
        QStringLiteral("color: #1d4f91; text-decoration: underline; background: transparent;"));
    // Inside the panel's ground, clear of its rounded border.
    Label1->setGeometry(lower.x() + 6, lower.y() + 4, Label1->caption()->sizeHint().width() + 8,
                        Label1->caption()->sizeHint().height() + 4);
    Label1->hide();

    // listplug holds Picture5, which holds the list. Both listplug and the list must be shown for
    // the list to appear, as Label1's click does.
    listplug = new QWidget(this);
    listplug->setObjectName("listplug");
    listplug->setGeometry(lower);
    Picture5 = new QWidget(listplug);
    Picture5->setObjectName("Picture5");
    Picture5->setGeometry(0, 0, lower.width(), lower.height());
    plugini = new QListWidget(Picture5);
    plugini->setObjectName("plugini");
    plugini->setGeometry(0, 0, lower.width(), lower.height());
    plugini->hide();
    listplug->hide();
    // Each item keeps the path of its file: the same name can mean either folder.
    connect(plugini, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Text3->setText(item->data(Qt::UserRole).toString()); });
    // From the keyboard, Space or Enter on a plugin chooses it as a click does.
    connect(plugini, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Text3->setText(item->data(Qt::UserRole).toString()); });

    // Add and Cancel share one button face and differ only in their captions.
    const QPixmap face = Assets::pixmap("button.png");
    Command1 = new PictureButton(this, "Command1", "Label5", "Add", face);
    // Add appears only when phraseRule or argumentRule allow it.
    Command1->move(9, 265);
    Command1->hide();
    Image3 = new PictureButton(this, "Image3", "Label7", "Cancel", face);
    Image3->move(193, 265);
    connect(Command1, &PictureButton::clicked, this, &AddPage::addClicked);
    connect(Image3, &PictureButton::clicked, this, &AddPage::cancelClicked);
    connect(Command3, &PictureButton::clicked, this, &AddPage::browseClicked);
    // Showing the list hides the browse button, so the two never overlap in the lower panel.
    connect(Label1, &PictureButton::clicked, this, [this] {
        plugini->show();
        listplug->show();
        Command3->hide();
    });

    // Either field changing checks whether Add may be shown.
    connect(Text1, &QLineEdit::textChanged, this, &AddPage::phraseRule);
    connect(Text3, &QLineEdit::textChanged, this, &AddPage::argumentRule);
    // Add stays hidden while the drop-down names no key, so its text is checked as it changes.
    connect(Combo1, &QComboBox::editTextChanged, this, &AddPage::phraseRule);

    // The tab chain is built once every widget in it exists.
    setTabOrder();
    // Checking Speak emits toggled, which runs setUp(Speak). This must come after the connects and
    // after every widget setUp touches has been made.
    Option4->setChecked(true);
}

void AddPage::setTabOrder() {
    // Reading order: the phrase, the choices left to right, the argument and what fills it, then
    // the buttons.
    QWidget* chain[] = {Text1,  Image13, Image14, Image15, Image16, Image17, Text3,    Command3,
                        Label1, plugini, Combo1,  Image18, Image10, Image2,  Command1, Image3};
    // Each widget is chained to the one before it. Sixteen widgets give fifteen links.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

AddPage::~AddPage() = default;

std::string AddPage::pluginsFolder() const {
    // The trailing slash lets listPlugins append a bare file name to the folder.
    return parts_.programFolder + "/plugins/";
}

void AddPage::loadPlugins() {
    std::vector<std::string> listed;
    // The program's folder is writable only by root once installed; the user's is their own.
    if (!parts_.userPluginsFolder.empty()) {
        // The Status tests true on success. On failure the user's plugins are skipped, and the
        // program's are still listed.
        const Status made = FileAccess::ensureFolder(parts_.userPluginsFolder);
        if (made)
            listPlugins(parts_.userPluginsFolder + "/", listed);
        else
            Log::info("no plugins of your own: " + made.message());
    }
    // The error_code overload does not throw. An error reads as "does not exist", and the
    // program's plugins are skipped.
    std::error_code ignored;
    // The program's folder is listed after the user's, so `listed` already holds the user's names
    // and same-named program plugins are dropped.
    if (std::filesystem::exists(pluginsFolder(), ignored))
        listPlugins(pluginsFolder(), listed);
}

void AddPage::listPlugins(const std::string& folder, std::vector<std::string>& listed) {
    std::vector<std::string> names;
    // Only files ending in ".pnx" are listed. A failed listing is logged and adds nothing.
    const Status found = parts_.files.filesEndingIn(folder, ".pnx", names);
    if (!found) {
        Log::info("no plugins: " + found.message());
        return;
    }
    for (const auto& name : names) {
        // `listed` is shared across both calls, so a name appears once: the first folder listed
        // wins.
        if (std::find(listed.begin(), listed.end(), name) != listed.end())
            continue; // the user's plugin of that name wins
        listed.push_back(name);
        // The item is owned by the list widget. Its text is the bare name, and the full path goes
        // into its data.
        auto* item = new QListWidgetItem(QString::fromStdString(name), plugini);
        const QString path = QString::fromStdString(folder + name);
        item->setData(Qt::UserRole, path);
        item->setToolTip(path); // which of the two folders it comes from
    }
}

void AddPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

QRadioButton* AddPage::optionOf(Choice choice) const {
    QRadioButton* options[] = {Actionn, Option1, Option4, Option2, readOP};
    // The order must match Choice, as in choices.
    return options[static_cast<std::size_t>(choice)];
}

PictureButton* AddPage::pictureOf(Choice choice) const {
    PictureButton* pictures[] = {Image13, Image14, Image15, Image16, Image17};
    return pictures[static_cast<std::size_t>(choice)];
}

AddPage::Choice AddPage::choice() const {
    // The group lets at most one option be checked. When none is checked, the page reads as Speak.
    for (const auto& layout : choices) {
        if (optionOf(layout.choice)->isChecked())
            return layout.choice;
    }
    return Choice::Speak;
}

std::string AddPage::storedType() const {
    // For example, Action yields "Type" through the choices table.
    return layoutOf(choice()).type;
}

std::string AddPage::keyCodeOrArgument() const {
    // When the drop-down's text names a key, that key's code is returned. Otherwise the argument
    // field's text is.
    if (const auto code = KeyTable::codeOf(Combo1->currentText().toStdString()))
        return std::string(*code);
    return Text3->text().toStdString();
}

bool AddPage::keyChooserShown() const {
    // isHidden reads the widget's own flag, so this holds even while the page itself is not on
    // screen.
    return !Picture4->isHidden();
}

bool AddPage::addAllowed(bool filled) const {
    // An empty brainHasRoom function counts as room. A full brain hides Add even when every field
    // is filled.
    if (!filled || (parts_.brainHasRoom && !parts_.brainHasRoom()))
        return false;
    // An Action entry needs a key: without one it would store an argument that may be empty.
    if (keyChooserShown() && !KeyTable::codeOf(Combo1->currentText().toStdString()))
        return false;
    return true;
}

// Every choice hides the plugin list first. Action keeps the argument text, and the other choices
// clear it.
void AddPage::setUp(Choice choice) {
    listplug->hide();
    plugini->hide();
    const bool action = choice == Choice::Action;
    if (!action)
        Text3->clear();
    // Action and Open take their argument from the drop-down or from browsing, so the field cannot
    // be typed into.
    Text3->setReadOnly(action || choice == Choice::Open);
    Picture4->setVisible(action);
    Command3->setVisible(choice == Choice::Open);
    Label1->setVisible(choice == Choice::Open);
    readme->setVisible(choice == Choice::Read);
    const ChoiceLayout& layout = layoutOf(choice);
    // Open's field is 2895 / 15 = 193 px wide, leaving room for the browse button. The others are
    // 225 px wide.
    Text3->resize(layout.argumentWidthTwips / twipsPerPixel, Text3->height());
    Text3->setPlaceholderText(layout.argumentLabel);
    Text3->setToolTip(choice == Choice::Open ? QStringLiteral("Locate the executable")
                                             : QString::fromLatin1(layout.argumentLabel));
    if (action) {
        // For Action, Add depends on the phrase and the key alone. With an empty phrase, Add's
        // visibility is left as it was.
        if (!Text1->text().isEmpty())
            Command1->setVisible(addAllowed(true));
        return;
    }
    // Clearing the argument has already emptied it, so Add hides. Read refills the argument just
    // below, and the textChanged signal re-runs argumentRule.
    Command1->hide();
    if (choice == Choice::Read) {
        for (const auto& row : readRows) {
            // The argument of the last Read row chosen is restored, for example "the date" when
            // the indicator sits at 360.
            if (row.indicatorTopTwips == readIndicatorTop_)
                Text3->setText(row.argument);
        }
    }
}

void AddPage::clickChoice(Choice choice) {
    setUp(choice);
    const int index = static_cast<int>(choice);
    // The dot moves under the chosen picture, at dotLefts[index].
    dot->move(ArtworkLayout::dotLefts[index], ArtworkLayout::dotTop);
    // Checking an option that was not checked emits toggled, which runs setUp for it a second
    // time.
    optionOf(choice)->setChecked(true);
}

void AddPage::clickReadArgument(int row) {
    const auto index = static_cast<std::size_t>(row);
    // row must be 0 to 2. The value is used as an index unchecked.
    readIndicatorTop_ = readRows[index].indicatorTopTwips;
    dotti->move(ArtworkLayout::dottiLeft, ArtworkLayout::dottiTops[index]);
    // Setting the text emits textChanged, so argumentRule re-checks Add.
    Text3->setText(readRows[index].argument);
}

void AddPage::phraseRule() {
    const bool phrase = !Text1->text().isEmpty();
    // With the key chooser hidden, Add needs both the phrase and the argument. With it shown, Add
    // needs the phrase and, in addAllowed, a named key.
    if (!keyChooserShown())
        Command1->setVisible(addAllowed(phrase && !Text3->text().isEmpty()));
    else
        Command1->setVisible(addAllowed(phrase));
    const std::string text = Text1->text().toStdString();
    // A reserved phrase is matched exactly, case included. Typing one empties the field.
    for (const auto reserved : Builtin::reservedPhrases) {
        if (text == reserved) {
            Text1->clear(); // runs this rule again, which hides Add
            return;
        }
    }
}

void AddPage::argumentRule() {
    // Both fields must be filled, and addAllowed adds the room and key checks.
    Command1->setVisible(addAllowed(!Text1->text().isEmpty() && !Text3->text().isEmpty()));
}
