// SPDX-License-Identifier: MIT
#pragma once
// The program's only window: the font list and the two result lists on the
// first page, the licence records and the update site on the About page, and
// the web and Exit buttons below. It holds widgets and handlers only; the
// listing, the query and the links are worked out by the helpers it calls.

#include "base/result.h"
#include "catalogue/alternative_offer.h"
#include "catalogue/family_listing.h"
#include "catalogue/font_family.h"
#include "ui/font_tooltip.h"

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <locale>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace quorvale {

// Where the fetch command gets the installed font families from; a failure
// when they cannot be listed, which the window then shows.
using FontSource = std::function<Result<std::vector<FontFamily>>()>;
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
    // database knows. The font list is sorted under `collation`.
    TForm1(FontSource fontSource, UrlOpener openUrl, LicenceReader readLicence = {},
           std::locale collation = environmentCollation(), QWidget* parent = nullptr);

    // What the status bar's count reads of the fonts in neither list: their
    // files' own declarations. Without it the count asks `readLicence` and
    // leaves its packages aside.
    void useDeclarationReader(LicenceReader readDeclared);

    void FormCreate();   // sets the names, the title and the record count
    void Button1Click(); // 退出: closes the window
    void Button2Click(); // 软件更新: opens the update page
    void Button3Click(); // 批量查询商用: sorts the listed fonts into Memo2 and Memo3
    void Button4Click(); // 获取系统字体: fetches the installed fonts into ListBox1
    void Button5Click(); // Zemlora: opens the maker's portal

    QTabWidget* PageControl1 = nullptr; // the two pages
    QWidget* TabSheet1 = nullptr;       // the main page, its tab named after the product
    QGroupBox* GroupBox1 = nullptr;     // the strip holding the two commands
    QPushButton* Button4 = nullptr;     // fetch the installed fonts
    QPushButton* Button3 = nullptr;     // run the query; enabled by the first fetch
    QGroupBox* GroupBox2 = nullptr;     // frames the font list
    QListWidget* ListBox1 = nullptr;    // the fonts fetched: "Default" and each family
    QGroupBox* GroupBox3 = nullptr;     // frames the licensed list
    QPlainTextEdit* Memo2 = nullptr;    // result lines of fonts that need a licence
    QGroupBox* GroupBox4 = nullptr;     // frames the free list
    QPlainTextEdit* Memo3 = nullptr;    // result lines of free fonts and of unknown status
    QWidget* TabSheet2 = nullptr;       // the About page (关于)
    QLabel* Label1 = nullptr;           // the update host, on the About page
    // The hidden store of licence records, one per line, read afresh by every
    // query. It also sits at x = -1000, outside the page, so that nothing
    // ever shows it even were it made visible.
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button5 = nullptr;    // open the maker's portal
    QPushButton* Button2 = nullptr;    // open the update page
    QPushButton* Button1 = nullptr;    // close the window
    QLineEdit* Edit_SoftVer = nullptr; // hidden; the version the title and links carry
    QStatusBar* StatusBar1 = nullptr;  // counts the licence records
    QLabel* StatusBar1Panel = nullptr; // the status bar's one panel

protected:
    // Gives a font its tooltip the first time one is asked for, in the font
    // list or on its line in a result list, and the status bar its count of
    // the fonts in neither list: reading what a font's files declare is too
    // slow to do for every entry at each fetch.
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
    // The family listed on `row` of ListBox1.
    FontFamily listedFamily(int row) const;
    // The tooltip of the font on `row` of ListBox1, worked out once per fetch.
    QString fontToolTipOfRow(int row);
    // The row of ListBox1 whose font a result line names; -1 when none does.
    int rowOfResultLine(const QString& line) const;
    bool showResultLineToolTip(QPlainTextEdit* memo, const QHelpEvent& help);
    bool showStatusToolTip(const QHelpEvent& help);
    ToolTipLayout toolTipLayout() const;

    FontSource fontSource_;
    UrlOpener openUrl_;
    // The family on each row of ListBox1: its other names for the query to
    // try, where its faces are for its tooltip.
    std::vector<FontFamily> listed_;
    LicenceReader readLicence_;
    LicenceReader readDeclared_;
    // The fetched families under all their names, for the tooltips to mark
    // the free alternatives already installed; none when the fetch failed.
    std::optional<InstalledFamilies> installed_;
    std::locale collation_;
    // Whether the result lists show a query of the listed fonts, and the
    // status bar's count of the fonts in neither, once worked out.
    bool queried_ = false;
    QString unlistedCountToolTip_;
};

} // namespace quorvale
