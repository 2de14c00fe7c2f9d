// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "audit/font_verdict.h"
#include "catalogue/family_listing.h"
#include "catalogue/licence_database.h"
#include "catalogue/licence_query.h"
#include "ui/font_listing.h"
#include "ui/row_height_delegate.h"
#include "ui/unlisted_fonts_count.h"
#include "ui/web_link.h"
#include "ui/window_font.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolTip>
#include <QVBoxLayout>
#include <exception>

namespace quorvale {

QString SoftName;
QString SoftCode;

namespace {

QPlainTextEdit* createMemo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    return memo;
}

QPushButton* createButton(const QString& caption, QRect place, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    // Enter presses the focused button, as Space does; outside a dialog Qt
    // leaves Enter to buttons that are auto-default.
    button->setAutoDefault(true);
    return button;
}

// Lays `child` over the whole inside of `box`, as a control aligned to fill
// its parent.
void fillGroupBox(QGroupBox* box, QWidget* child) {
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

// Luna draws a group box's title across its top rim, above the contents.
// Qt leaves room for the title as its glyphs measure, which can be less than
// a line of the box's font: make sure a whole line fits.
void keepContentsBelowTitle(QGroupBox* box) {
    const int overlap = lineHeight(box->font()) - box->contentsRect().top();
    if (overlap > 0) {
        box->layout()->setContentsMargins(0, overlap, 0, 0);
    }
}

QStringList toQStringList(const std::vector<std::string>& lines) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        list.append(QString::fromStdString(line));
    }
    return list;
}

std::size_t lineCount(const QPlainTextEdit* memo) {
    return splitLines(memo->toPlainText().toStdString()).size();
}

// The wait cursor for as long as it lives: a fetch can take seconds with
// thousands of fonts, and without a sign of work the click looks lost.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

Result<std::vector<FontFamily>> fetchFamilies(const FontSource& source) {
    const WaitCursor waiting;
    try {
        return source();
    } catch (const std::exception& error) {
        return Failure{error.what()};
    }
}

// Says why the list holds "Default" alone, without waiting for the user:
// the handler goes on, and the user can fetch again once the cause is mended.
void showFetchFailure(QWidget* window, const std::string& reason) {
    auto* box = new QMessageBox(QMessageBox::Warning, SoftName, QStringLiteral("获取系统字体失败"),
                                QMessageBox::Ok, window);
    box->setInformativeText(QString::fromStdString(reason));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void appendLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        memo->appendPlainText(QString::fromStdString(line));
    }
}

} // namespace

TForm1::TForm1(FontSource fontSource, UrlOpener openUrl, LicenceReader readLicence,
               std::locale collation, QWidget* parent)
    : QWidget(parent, Qt::Window), fontSource_(std::move(fontSource)), openUrl_(std::move(openUrl)),
      readLicence_(std::move(readLicence)), collation_(std::move(collation)) {
    // Tab visits a window's controls in the order they were created, so they
    // are created in that order; QWidget::setTabOrder would be the obvious
    // tool, but on Qt 6.4 it drops the tab widget's pages from the chain.
    createWindow();
    createButtonsLeftOfPages();
    createPages();
    createButtonsRightOfPages();
    connectHandlers();
    FormCreate();
    fitControlsToFonts();
    centreOnScreen();
}

void TForm1::useDeclarationReader(LicenceReader readDeclared) {
    readDeclared_ = std::move(readDeclared);
    unlistedCountToolTip_.clear();
}

void TForm1::createWindow() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(506, 508);
    setStyleSheet(windowFontStyleSheet(12));
}

void TForm1::createButtonsLeftOfPages() {
    Button1 = createButton(QStringLiteral("退出"), {407, 458, 75, 25}, this);

    Edit_SoftVer = new QLineEdit(QStringLiteral(QUORVALE_VERSION), this);
    Edit_SoftVer->setGeometry(8, 462, 121, 20);
    Edit_SoftVer->hide();

    Button2 = createButton(QStringLiteral("软件更新"), {317, 458, 75, 25}, this);
}

void TForm1::createPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(0, 0, 506, 452);
    // Tabs stand free as buttons above the pages rather than as folder tabs.
    PageControl1->setDocumentMode(true);
    PageControl1->tabBar()->setDrawBase(false);
    createMainPage();
    createAboutPage();
}

void TForm1::createMainPage() {
    TabSheet1 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet1, QString());

    GroupBox1 = new QGroupBox(TabSheet1);
    GroupBox1->setFixedHeight(51);
    Button4 = createButton(QStringLiteral("获取系统字体"), {16, 11, 105, 25}, GroupBox1);
    Button3 = createButton(QStringLiteral("批量查询商用"), {136, 11, 105, 25}, GroupBox1);
    Button3->setEnabled(false);

    GroupBox2 = new QGroupBox(QStringLiteral("系统所有字体列表"), TabSheet1);
    GroupBox2->setFixedHeight(168);
    ListBox1 = new QListWidget(GroupBox2);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new RowHeightDelegate(12, ListBox1));
    ListBox1->viewport()->installEventFilter(this);
    fillGroupBox(GroupBox2, ListBox1);

    GroupBox3 = new QGroupBox(QStringLiteral("已安装字体需要商业授权列表"), TabSheet1);
    GroupBox3->setFixedWidth(241);
    Memo2 = createMemo(GroupBox3);
    Memo2->viewport()->installEventFilter(this);
    fillGroupBox(GroupBox3, Memo2);

    GroupBox4 = new QGroupBox(QStringLiteral("已安装免费字体列表"), TabSheet1);
    Memo3 = createMemo(GroupBox4);
    Memo3->viewport()->installEventFilter(this);
    fillGroupBox(GroupBox4, Memo3);

    // Top-aligned boxes stack from the top; the left-aligned box and the one
    // filling the rest share what remains below them.
    auto* results = new QHBoxLayout;
    results->setSpacing(0);
    results->addWidget(GroupBox3);
    results->addWidget(GroupBox4, 1);
    auto* page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(GroupBox1);
    page->addWidget(GroupBox2);
    page->addLayout(results, 1);
}

void TForm1::createAboutPage() {
    TabSheet2 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet2, QStringLiteral("关于"));

    Label1 = new QLabel(QStringLiteral(QUORVALE_UPDATE_HOST), TabSheet2);
    Label1->setGeometry(161, 160, 152, 16);
    Label1->setStyleSheet(windowFontStyleSheet(16));
    Label1->setWordWrap(true);

    // Holds the licence records; the query reads them from here.
    Memo1 = createMemo(TabSheet2);
    Memo1->setGeometry(128, 280, 209, 113);
    Memo1->setPlainText(toQStringList(LicenceDatabase::builtIn().lines()).join(u'\n'));
    Memo1->hide();
}

void TForm1::createButtonsRightOfPages() {
    Button5 = createButton(QStringLiteral("Zemlora"), {184, 458, 115, 25}, this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setGeometry(0, 489, 506, 19);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1Panel = new QLabel(StatusBar1);
    StatusBar1Panel->installEventFilter(this);
    StatusBar1->addWidget(StatusBar1Panel, 1);
}

void TForm1::fitControlsToFonts() {
    ensurePolished(); // gives every control its font from the style sheets
    Label1->setGeometry(grownAboutCentre(Label1->geometry(), lineHeight(Label1->font())));
    // The bar keeps a few pixels above and below its panel.
    StatusBar1->layout()->activate();
    const int panelShortfall = lineHeight(StatusBar1Panel->font()) - StatusBar1Panel->height();
    StatusBar1->setGeometry(
        grownUpward(StatusBar1->geometry(), StatusBar1->height() + panelShortfall));
    for (QGroupBox* box : {GroupBox2, GroupBox3, GroupBox4}) {
        keepContentsBelowTitle(box);
    }
}

void TForm1::connectHandlers() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
}

void TForm1::centreOnScreen() {
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
}

void TForm1::FormCreate() {
    SoftCode = QStringLiteral("tarnwick");
    SoftName = QStringLiteral("Quorvale");
    setWindowTitle(SoftName + Edit_SoftVer->text());
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), SoftName);
    Memo1->move(-1000, Memo1->y());
    StatusBar1Panel->setText(QStringLiteral("可查字体授权数据库:") +
                             QString::number(lineCount(Memo1)));
}

void TForm1::Button1Click() {
    close();
}

void TForm1::Button4Click() {
    ListBox1->clear();
    const Result<std::vector<FontFamily>> installed = fetchFamilies(fontSource_);
    FontListRows listing =
        listFonts(installed ? *installed : std::vector<FontFamily>{}, collation_);
    ListBox1->addItems(listing.names());
    listed_ = std::move(listing.families);
    installed_.reset();
    if (installed) {
        installed_.emplace(*installed);
    }
    queried_ = false;
    unlistedCountToolTip_.clear();
    Button3->setEnabled(true);
    if (!installed) {
        showFetchFailure(this, installed.error());
    }
    // A long fetch blocks the window; drawing the filled list and the enabled
    // query button now, before the handler returns, shows the result at once
    // rather than after whatever input queued up meanwhile.
    QCoreApplication::processEvents();
}

FontFamily TForm1::listedFamily(int row) const {
    const QString name = ListBox1->item(row)->text();
    const auto at = static_cast<std::size_t>(row);
    // The list is the window's to show; were an entry ever renamed, it is
    // queried by the name it shows, with no other names.
    if (at < listed_.size() && QString::fromStdString(listed_[at].name) == name) {
        return listed_[at];
    }
    return {name.toStdString(), {}};
}

ToolTipLayout TForm1::toolTipLayout() const {
    // A tooltip's frame and margins take a few pixels each side: its text
    // stays well inside the window's width.
    constexpr int kFrame = 24;
    return {ListBox1->font(), width() - 2 * kFrame};
}

QString TForm1::fontToolTipOfRow(int row) {
    QListWidgetItem* item = ListBox1->item(row);
    if (item->toolTip().isEmpty()) {
        const LicenceDatabase database =
            LicenceDatabase::fromText(Memo1->toPlainText().toStdString());
        item->setToolTip(fontToolTip(listedFamily(row), database, readLicence_,
                                     installed_ ? &*installed_ : nullptr, toolTipLayout()));
    }
    return item->toolTip();
}

int TForm1::rowOfResultLine(const QString& line) const {
    // A result line is the listed name, a blank and the status; names may
    // hold blanks themselves, so the longest name the line starts with wins.
    int found = -1;
    qsizetype longest = -1;
    for (int row = 0; row < ListBox1->count(); ++row) {
        const QString name = ListBox1->item(row)->text();
        if (name.size() > longest && line.size() > name.size() && line.startsWith(name) &&
            line.at(name.size()) == u' ') {
            found = row;
            longest = name.size();
        }
    }
    return found;
}

bool TForm1::showResultLineToolTip(QPlainTextEdit* memo, const QHelpEvent& help) {
    const QTextCursor under = memo->cursorForPosition(help.pos());
    const QRect line = memo->cursorRect(under);
    const int row = help.pos().y() >= line.top() && help.pos().y() <= line.bottom()
                        ? rowOfResultLine(under.block().text())
                        : -1;
    if (row < 0) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help.globalPos(), fontToolTipOfRow(row), memo->viewport());
    return true;
}

bool TForm1::showStatusToolTip(const QHelpEvent& help) {
    if (!queried_) {
        return false; // nothing counted before a query
    }
    if (unlistedCountToolTip_.isEmpty()) {
        const WaitCursor waiting;
        const LicenceDatabase database =
            LicenceDatabase::fromText(Memo1->toPlainText().toStdString());
        unlistedCountToolTip_ =
            toolTipHtml(unlistedFontsText(countUnlistedFonts(
                            listed_, database, readDeclared_ ? readDeclared_ : readLicence_)),
                        toolTipLayout());
    }
    QToolTip::showText(help.globalPos(), unlistedCountToolTip_, StatusBar1Panel);
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    if (watched == ListBox1->viewport()) {
        if (QListWidgetItem* item = ListBox1->itemAt(help->pos()); item != nullptr) {
            fontToolTipOfRow(ListBox1->row(item));
        }
    } else if (watched == Memo2->viewport()) {
        return showResultLineToolTip(Memo2, *help);
    } else if (watched == Memo3->viewport()) {
        return showResultLineToolTip(Memo3, *help);
    } else if (watched == StatusBar1Panel && showStatusToolTip(*help)) {
        return true;
    }
    return QWidget::eventFilter(watched, event); // the list then shows the tooltip
}

void TForm1::Button3Click() {
    // Read afresh at every run: the records live in Memo1.
    const LicenceDatabase database = LicenceDatabase::fromText(Memo1->toPlainText().toStdString());
    Memo2->clear();
    Memo3->clear();

    std::vector<FontFamily> fonts;
    const int count = ListBox1->count();
    fonts.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        fonts.push_back(listedFamily(row));
    }

    const Classification result = classifyFamilies(fonts, database);
    appendLines(Memo2, result.licensed);
    appendLines(Memo3, result.free);
    queried_ = true;
    unlistedCountToolTip_.clear();
}

void TForm1::Button2Click() {
    openWebLink(QStringLiteral(QUORVALE_UPDATE_HOST));
}

void TForm1::Button5Click() {
    openWebLink(QStringLiteral(QUORVALE_PORTAL_HOST));
}

void TForm1::openWebLink(const QString& host) {
    if (const std::optional<QUrl> link = webLink(host, SoftCode, Edit_SoftVer->text())) {
        openUrl_(*link);
    }
}

} // namespace quorvale
