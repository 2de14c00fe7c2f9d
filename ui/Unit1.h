#pragma once
// The program's only window: the font list and the two result lists on the
// first page, the licence records and the update site on the About page, and
// the web and Exit buttons below. It holds widgets and handlers only; the
// listing, the query and the links are worked out by the helpers it calls.

#include "catalogue/font_family.h"
#include "ui/font_tooltip.h"

#include <QHash>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace quorvale {

// Where the fetch command gets the installed font families from.
using FontSource = std::function<std::vector<FontFamily>()>;
// Hands a web link to the user's browser.
using UrlOpener = std::function<void(const QUrl&)>;

// The product name and product code, set when the window is created and read
// by the handlers.
extern QString SoftName;
extern QString SoftCode;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Without `readLicence`, the font list's tooltips say only what the
    // database knows.
    TForm1(FontSource fontSource, UrlOpener openUrl, LicenceReader readLicence = {},
           QWidget* parent = nullptr);

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button3 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit* Edit_SoftVer = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusBar1Panel = nullptr; // the status bar's one panel

protected:
    // Gives a font list entry its tooltip the first time one is asked for:
    // reading what a font's files declare is too slow to do for every
    // entry at each fetch.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createWindow();
    void createButtonsLeftOfPages();
    void createPages();
    void createMainPage();
    void createAboutPage();
    void createButtonsRightOfPages();
    void fitControlsToFonts();
    void connectHandlers();
    void centreOnScreen();
    void openWebLink(const QString& host);

    FontSource fontSource_;
    UrlOpener openUrl_;
    // The listed fonts' other names, for the query to try.
    QHash<QString, std::vector<std::string>> otherNames_;
    // Where the listed fonts' faces are, for their tooltips.
    QHash<QString, std::vector<FaceLocation>> faces_;
    LicenceReader readLicence_;
};

} // namespace quorvale
