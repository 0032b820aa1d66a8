// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class FileSystemBrowser;
class PictureButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The card's back (frame1): a new entry is composed here from a phrase, one of five response
// choices and an argument whose form depends on the choice.
class AddPage final : public QWidget {
    Q_OBJECT
public:
    enum class Choice { Action, Open, Speak, Type, Read };
    struct Parts {
        const FileSystemBrowser& files;
        std::string programFolder;
        // The user's own plugins ($XDG_DATA_HOME/parlon/plugins); empty when no home is known.
        std::string userPluginsFolder;
        // False while the brain holds as many entries as it can.
        std::function<bool()> brainHasRoom;
    };

    AddPage(QWidget* parent, Parts parts);
    ~AddPage() override;

    // Where the plugins are kept: the program folder's "plugins".
    std::string pluginsFolder() const;
    // Lists the plugins (once, when the editor loads): the user's first, creating their folder
    // when missing, then the program's that the user's do not hide by name.
    void loadPlugins();

    // A click on a choice's picture: sets the page up for it and selects it.
    void clickChoice(Choice choice);
    // A click on one of the Read pictures (0 the time, 1 the date, 2 the selected text).
    void clickReadArgument(int row);
    Choice choice() const;
    // The type the entry is stored with.
    std::string storedType() const;
    // For Action: the code of the key named in the drop-down, if it names one.
    std::string keyCodeOrArgument() const;

    // The Read indicator's top in twips: the only record of the last Read argument chosen.
    int readIndicatorTop() const { return readIndicatorTop_; }

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QRadioButton* Actionn = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* readOP = nullptr;
    PictureButton* Image13 = nullptr;
    PictureButton* Image14 = nullptr;
    PictureButton* Image15 = nullptr;
    PictureButton* Image16 = nullptr;
    PictureButton* Image17 = nullptr;
    QLabel* dot = nullptr;
    QLabel* readme = nullptr;
    PictureButton* Image18 = nullptr;
    PictureButton* Image10 = nullptr;
    PictureButton* Image2 = nullptr;
    QLabel* dotti = nullptr;
    QWidget* Picture4 = nullptr;
    QComboBox* Combo1 = nullptr;
    PictureButton* Command3 = nullptr;
    PictureButton* Label1 = nullptr;
    QWidget* listplug = nullptr;
    QWidget* Picture5 = nullptr;
    QListWidget* plugini = nullptr;
    PictureButton* Command1 = nullptr;
    PictureButton* Image3 = nullptr;

signals:
    void addClicked();
    void cancelClicked();
    void browseClicked();

protected:
    void paintEvent(class QPaintEvent* event) override;

private:
    void setUp(Choice choice);
    void phraseRule();
    void argumentRule();
    bool keyChooserShown() const;
    bool addAllowed(bool phraseAndArgument) const;
    void listPlugins(const std::string& folder, std::vector<std::string>& listed);
    QRadioButton* optionOf(Choice choice) const;
    PictureButton* pictureOf(Choice choice) const;
    void setTabOrder();

    Parts parts_;
    QPixmap picture_;
    int readIndicatorTop_ = 120;
};
