/*
 * Builds the main window's widget tree, wires its signals to the TForm1 handlers and forwards
 * resize and first-show events. The constructor sets the window's size, black ground and font,
 * makes the TurnPaint, then calls createComponents, which builds the side menu, button column,
 * page area and bottom bar under kabeBASE, followed by the Panel4 notice, the timers, the start
 * menu and printing. The dialog-key handler is added next, and FormCreate runs only after every
 * control and timer exists. The destructor disconnects the page-button scroll box before the
 * children are destroyed and clears the guarded folders only when they still hold this window's
 * book.
 */
#include "app/tform1.h"

#include "app/pictures_ui.h"
#include "book/dialogkeys_ui.h"
#include "book/turnpaint_ui.h"
#include "commands/booktree.h"

#include <QResizeEvent>
#include <QShowEvent>

namespace sorvek {

namespace {

// Colours through the palette: a style sheet here would switch every window the form owns
// (the editor included) to the style-sheet style, which stops palettes reaching children.
void fill(QWidget *w, const QColor &ground, const QColor &text = Qt::black)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ground);
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    // Without auto-fill, a plain QWidget or QLabel leaves its Window role unpainted, so the ground
    // colour would not show.
    w->setAutoFillBackground(true);
}

// Keeps the widget's font family and sets a fixed 27-pixel size, so the text stays the same height
// in pixels whatever the font's point size was.
void largeText(QWidget *w, bool bold)
{
    QFont f = w->font();
    f.setPixelSize(27);
    f.setBold(bold);
    w->setFont(f);
}

// The name is set for lookup by name, and the light grey ground comes through the palette for the
// reason given above fill. Align::None leaves the panel to be placed by hand, as with kabeBASE,
// Panel4 and kabeKR.
AlignPanel *panel(const QString &name, QWidget *parent, Align align = Align::None)
{
    auto *p = new AlignPanel(name, parent);
    p->setAutoFillBackground(true);
    QPalette face = p->palette();
    face.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));  // the button-face grey of panels
    p->setPalette(face);
    AlignPanel::setAlign(p, align);
    return p;
}

// Buttons default to 25x25. The hint text becomes the tooltip, and an empty hint gives no tooltip.
SpeedButton *speedButton(const QString &name, QWidget *parent, const QString &hint, QSize size = {25, 25})
{
    auto *b = new SpeedButton(name, parent);
    b->setToolTip(hint);
    b->resize(size);
    return b;
}

// A centred, disabled label on silver grey, used for read-only fields in the bottom bar. Being
// disabled, it draws in the disabled text colour and takes no input.
QLabel *silverPanel(const QString &name, QWidget *parent, QSize size)
{
    auto *l = makeControl<QLabel>(name, parent);
    l->resize(size);
    l->setAlignment(Qt::AlignCenter);
    l->setEnabled(false);
    fill(l, QColor(0xc0, 0xc0, 0xc0));
    return l;
}

} // namespace

TForm1::TForm1(const PlatformServices &services, BrowserFactory browsers, const QString &programFilePath,
               const QStringList &commandLineFiles, QWidget *parent)
    : AlignPanel(QStringLiteral("Form1"), parent), services_(services), browserFactory_(std::move(browsers)),
      programFilePath_(programFilePath), commandLineFiles_(commandLineFiles)
{
    // Closing therefore does not delete the window; its owner stays responsible for destroying it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1045, 771);
    fill(this, Qt::black);
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(12);
    setFont(f);
    turnPaint_ = new TurnPaint(this); // before the browsers whose loads end the hold
    createComponents();
    // The window's own dialog-key handling: the page buttons move by page index, never along
    // Qt's focus chain (the buttons are made as they come into sight).
    new DialogKeys(this, [this](int key) { CMDialogKey(key); });
    // FormCreate runs last, once all controls, timers, the start menu, printing and the key
    // handler exist.
    FormCreate();
}

TForm1::~TForm1()
{
    // The column's contents shrink while the children go; the buttons are gone by then.
    disconnect(ScrollBox1, nullptr, this, nullptr);
    // The guard is cleared only while it still names this window's BookFolder. A guard that holds
    // a different folder is left untouched.
    if (guardedBookFolder() == BookFolder) {
        setGuardedBookFolder(QString());
        setGuardedPrintFolder(QString());
    }
}

// Order matters: kabeBASE must exist before the four builders that parent their panels to it.
// Panel4 sits on the form itself rather than on kabeBASE, so when shown it can cover the whole
// client area.
void TForm1::createComponents()
{
    kabeBASE = panel(QStringLiteral("kabeBASE"), this);
    createSideMenu();
    createButtonColumn();
    createPageArea();
    createBottomBar();

    Panel4 = panel(QStringLiteral("Panel4"), this);
    fill(Panel4, Qt::black);
    Image4 = makeControl<QLabel>(QStringLiteral("Image4"), Panel4);
    Image4->resize(243, 240);
    Image4->setPixmap(pictures::glyph(QStringLiteral("S"), {243, 240}, QColor(0x30, 0x30, 0x30)));
    // Panel4 is both watched by this form's eventFilter and reported to Panel4Resize, and it stays
    // hidden until something shows it.
    connect(Panel4, &AlignPanel::Resized, this, &TForm1::Panel4Resize);
    Panel4->installEventFilter(this);
    Panel4->hide();

    // Timer1 and Timer2 are single-shot and are started elsewhere. Timer5 (every 4000 ms) and
    // Timer3 (every 400 ms) start running immediately and repeat for the window's whole life.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer5 = new QTimer(this);
    Timer5->setInterval(4000);
    connect(Timer5, &QTimer::timeout, this, &TForm1::Timer5Timer);
    Timer5->start();
    Timer3 = new QTimer(this);
    Timer3->setInterval(400);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    Timer3->start();
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    createStartMenu();
    createPrinting();
}

void TForm1::createSideMenu()
{
    hyoushi = panel(QStringLiteral("hyoushi"), kabeBASE, Align::Left);
    // A width of 0 keeps the side menu collapsed at start, while it stays docked to the left.
    hyoushi->resize(0, hyoushi->height());
    connect(hyoushi, &AlignPanel::Resized, this, &TForm1::hyoushiResize);
    hyoushiup = panel(QStringLiteral("hyoushiup"), hyoushi, Align::Client);
    Panel5 = panel(QStringLiteral("Panel5"), hyoushiup, Align::Top);
    Panel5->resize(Panel5->width(), 33);
    Panel5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    connect(Panel5, &AlignPanel::Resized, this, &TForm1::Panel5Resize);
    SpeedButton17 = speedButton(QStringLiteral("SpeedButton17"), Panel5, QStringLiteral("表紙のページに戻る/右：読み直し"));
    SpeedButton17->setText(QStringLiteral("HOME"));
    // Both press and release are wired, so hTOPMouseDown and modoruMouseUp share the HOME button's
    // work between them.
    connect(SpeedButton17, &SpeedButton::MouseDown, this, &TForm1::hTOPMouseDown);
    connect(SpeedButton17, &SpeedButton::MouseUp, this, &TForm1::modoruMouseUp);
    SpeedButton3 = speedButton(QStringLiteral("SpeedButton3"), Panel5, QStringLiteral("書庫を開く"));
    SpeedButton3->setIcon(pictures::glyph(QStringLiteral("書"), {20, 20}, QColor(0x8b, 0x45, 0x13)));
    // SpeedButton3's release is handled by SpeedButton11MouseUp, the same handler name the start
    // button's family uses.
    connect(SpeedButton3, &SpeedButton::MouseUp, this, &TForm1::SpeedButton11MouseUp);
    Panel6 = panel(QStringLiteral("Panel6"), hyoushiup, Align::Client);
    connect(Panel6, &AlignPanel::Resized, this, &TForm1::Panel6Resize);
    // The browser comes from the injected factory. NoFocus means clicking or tabbing never moves
    // keyboard focus into the side menu's page.
    WebBrowser4 = browserFactory_(Panel6);
    WebBrowser4->setObjectName(QStringLiteral("WebBrowser4"));
    WebBrowser4->setFocusPolicy(Qt::NoFocus);
    connect(WebBrowser4, &BrowserControl::BeforeNavigate2, this, &TForm1::WebBrowser4BeforeNavigate2);
}

// The column is 120 px wide on the right. Panel3 (41 px high) holds Panel2, which has
// SpeedButton20 docked at its left, and the 17 px Panel1, which carries the folder-name label
// beneath it.
void TForm1::createButtonColumn()
{
    kabeRight = panel(QStringLiteral("kabeRight"), kabeBASE, Align::Right);
    kabeRight->resize(120, kabeRight->height());
    connect(kabeRight, &AlignPanel::Resized, this, &TForm1::kabeRightResize);
    Panel3 = panel(QStringLiteral("Panel3"), kabeRight, Align::Top);
    Panel3->resize(Panel3->width(), 41);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2 = panel(QStringLiteral("Panel2"), Panel3, Align::Client);
    Panel1 = panel(QStringLiteral("Panel1"), Panel3, Align::Bottom);
    Panel1->resize(Panel1->width(), 17);
    SpeedButton20 = speedButton(QStringLiteral("SpeedButton20"), Panel2, QString(), {34, 24});
    AlignPanel::setAlign(SpeedButton20, Align::Left);
    connect(SpeedButton20, &SpeedButton::MouseUp, this, &TForm1::SpeedButton20MouseUp);
    Label1 = makeControl<QLabel>(QStringLiteral("Label1"), Panel1);
    AlignPanel::setAlign(Label1, Align::Client);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setToolTip(QStringLiteral("ページがあるフォルダ名"));
    ScrollBox1 = new ButtonScrollBox(QStringLiteral("ScrollBox1"), kabeRight);
    AlignPanel::setAlign(ScrollBox1, Align::Client);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This is the connection the destructor breaks, because shrinking contents during teardown
    // would otherwise call fitPageButtons after the buttons are gone.
    connect(ScrollBox1, &ButtonScrollBox::ContentsWidthChanged, this, &TForm1::fitPageButtons);
    attachPageButtons();
    // Both the viewport and its contents widget get the same blue, so no other colour shows where
    // the contents are smaller than the viewport.
    fill(ScrollBox1->viewport(), QColor(0xa6, 0xca, 0xf0));
    fill(ScrollBox1->widget(), QColor(0xa6, 0xca, 0xf0));
    ScrollBox1->widget()->setObjectName(QStringLiteral("ScrollBox1Contents"));
}

// kabe fills the space left between the side menu, the column and the bottom bar. The hidden
// Image1 sits on it, beneath kabeBrowser, which holds WebBrowser1, the loading notice, BitBtn1,
// kabeKR and WebBrowser3.
void TForm1::createPageArea()
{
    kabe = panel(QStringLiteral("kabe"), kabeBASE, Align::Client);
    connect(kabe, &AlignPanel::Resized, this, &TForm1::kabeResize);
    Image1 = new ImageControl(QStringLiteral("Image1"), kabe);
    // The lambda drops which mouse button was pressed, so a press with any button reaches
    // Image1Click with only the position.
    connect(Image1, &ImageControl::MouseDown, this, [this](Qt::MouseButton, QPoint pos) { Image1Click(pos); });
    Image1->setScaledContents(true);
    Image1->setCursor(Qt::SizeAllCursor);
    Image1->hide();
    kabeBrowser = panel(QStringLiteral("kabeBrowser"), kabe, Align::Client);
    fill(kabeBrowser, QColor(0xc0, 0xc0, 0xc0));
    WebBrowser1 = browserFactory_(kabeBrowser);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    connect(WebBrowser1, &BrowserControl::BeforeNavigate2, this, &TForm1::WebBrowser1BeforeNavigate2);
    connect(WebBrowser1, &BrowserControl::DownloadComplete, this, &TForm1::WebBrowser1DownloadComplete);
    connect(WebBrowser1, &BrowserControl::DocumentComplete, this, &TForm1::WebBrowser1DocumentComplete);

    // Pmathub is the dark green border behind Pmathu. A 600x113 frame at (25, 30) inside a 650x168
    // one leaves 25 px on the left, right and bottom: 25+600+25=650 and 30+113+25=168.
    Pmathub = makeControl<QFrame>(QStringLiteral("Pmathub"), kabeBrowser);
    Pmathub->setGeometry(0, 0, 650, 168);
    Pmathub->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fill(Pmathub, QColor(0x00, 0x80, 0x00));
    Pmathub->hide();
    Pmathu = makeControl<QFrame>(QStringLiteral("Pmathu"), kabeBrowser);
    Pmathu->setGeometry(25, 30, 600, 113);
    Pmathu->setCursor(Qt::WaitCursor);
    fill(Pmathu, QColor(0x00, 0xff, 0x00));
    PmathuCaption = makeControl<QLabel>(QStringLiteral("PmathuCaption"), Pmathu);
    // The text keeps clear of "Now loading・・・" above it and of the picture at its left.
    PmathuCaption->setGeometry(88, 40, 508, 70);
    PmathuCaption->setAlignment(Qt::AlignCenter);
    fill(PmathuCaption, QColor(0x00, 0xff, 0x00), Qt::blue);
    largeText(PmathuCaption, false);
    Label2 = makeControl<QLabel>(QStringLiteral("Label2"), Pmathu);
    Label2->setText(QStringLiteral("Now loading・・・"));
    largeText(Label2, true);
    Label2->setGeometry(90, 4, 500, 36);
    auto *noticePicture = makeControl<QLabel>(QStringLiteral("NoticePicture"), Pmathu);
    noticePicture->setGeometry(8, 20, 73, 73);
    noticePicture->setPixmap(pictures::glyph(QStringLiteral("待"), {73, 73}, Qt::darkBlue));
    // Both notice frames start hidden.
    Pmathu->hide();

    // Made with new rather than the speedButton helper, with auto-raise turned off and a fixed
    // 25x25 size. It starts hidden.
    BitBtn1 = new SpeedButton(QStringLiteral("BitBtn1"), kabeBrowser);
    BitBtn1->resize(25, 25);
    BitBtn1->setAutoRaise(false);
    BitBtn1->setIcon(pictures::glyph(QStringLiteral("♪"), {20, 20}, Qt::darkGreen));
    BitBtn1->setToolTip(QStringLiteral("ページ録音の再生"));
    connect(BitBtn1, &SpeedButton::MouseUp, this, &TForm1::hSAISEIMouseUp);
    BitBtn1->hide();

    kabeKR = panel(QStringLiteral("kabeKR"), kabeBrowser);
    // With zero height, kabeKR and the WebBrowser2 inside it take no visible space at start.
    kabeKR->resize(kabeKR->width(), 0);
    Panel9 = panel(QStringLiteral("Panel9"), kabeKR);
    WebBrowser2 = browserFactory_(Panel9);
    WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    // WebBrowser2 reuses WebBrowser1's navigation handler, so its links go through the same
    // dispatcher. Only its DocumentComplete has a handler of its own.
    connect(WebBrowser2, &BrowserControl::BeforeNavigate2, this, &TForm1::WebBrowser1BeforeNavigate2);
    connect(WebBrowser2, &BrowserControl::DocumentComplete, this, &TForm1::WebBrowser2DocumentComplete);
    WebBrowser3 = browserFactory_(kabeBrowser);
    WebBrowser3->setObjectName(QStringLiteral("WebBrowser3"));
    // WebBrowser3 starts with zero height and gets no signal connections here.
    WebBrowser3->resize(WebBrowser3->width(), 0);
}

// The bottom bar is 25 px high. Its controls get only sizes here, never positions; the stretched
// Image5 picture fills the bar behind them.
void TForm1::createBottomBar()
{
    kabedown = panel(QStringLiteral("kabedown"), kabeBASE, Align::Bottom);
    kabedown->resize(kabedown->width(), 25);
    connect(kabedown, &AlignPanel::Resized, this, &TForm1::kabedownResize);
    Image5 = makeControl<QLabel>(QStringLiteral("Image5"), kabedown);
    AlignPanel::setAlign(Image5, Align::Client);
    Image5->setScaledContents(true);
    Image5->setPixmap(pictures::bottomBar({200, 25}));

    SpeedButton11 = speedButton(QStringLiteral("SpeedButton11"), kabedown, QStringLiteral("スタートボタン"), {52, 25});
    SpeedButton11->setIcon(pictures::startButton({50, 23}));
    SpeedButton11->setIconSize({50, 23});
    // Click runs the start-button action, while the press also goes to Panel1MouseDown, as it does
    // for Image6, Image7 and SpeedButton7.
    connect(SpeedButton11, &SpeedButton::Click, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton11, &SpeedButton::MouseDown, this, &TForm1::Panel1MouseDown);
    SpeedButton2 = speedButton(QStringLiteral("SpeedButton2"), kabedown, QStringLiteral("メニュー"));
    SpeedButton2->setIcon(pictures::glyph(QStringLiteral("▶"), {20, 20}, Qt::white));
    SpeedButton9 = speedButton(QStringLiteral("SpeedButton9"), kabedown, QStringLiteral("メニューを閉じる"));
    SpeedButton9->setIcon(pictures::glyph(QStringLiteral("◀"), {20, 20}, Qt::white));
    // Each open/close pair shares one handler: SpeedButton2 and 9 go to Panel11MouseEnter, and
    // SpeedButton10 and 6 go to Panel12MouseEnter below.
    connect(SpeedButton2, &SpeedButton::Click, this, &TForm1::Panel11MouseEnter);
    connect(SpeedButton9, &SpeedButton::Click, this, &TForm1::Panel11MouseEnter);
    SpeedButton1 = speedButton(QStringLiteral("SpeedButton1"), kabedown, QStringLiteral("プレゼンテーションモード"));
    SpeedButton1->setIcon(pictures::glyph(QStringLiteral("■"), {20, 20}, QColor(0xff, 0xa0, 0x40)));
    connect(SpeedButton1, &SpeedButton::MouseDown, this, &TForm1::SpeedButton1MouseDown);
    SpeedButton8 = speedButton(QStringLiteral("SpeedButton8"), kabedown, QStringLiteral("拡大"));
    SpeedButton8->setIcon(pictures::glyph(QStringLiteral("＋"), {20, 20}, Qt::white));
    connect(SpeedButton8, &SpeedButton::Click, this, &TForm1::SpeedButton8Click);

    Image6 = new ImageControl(QStringLiteral("Image6"), kabedown);
    Image6->resize(120, 23);
    Image6->setToolTip(QStringLiteral("左：前ボタン　右：戻る"));
    Image6->setPixmap(pictures::arrow({120, 23}, false));
    connect(Image6, &ImageControl::MouseDown, this, &TForm1::Panel1MouseDown);
    connect(Image6, &ImageControl::MouseUp, this, &TForm1::Image6MouseUp);
    Panel8 = silverPanel(QStringLiteral("Panel8"), kabedown, {86, 20});
    Panel7 = silverPanel(QStringLiteral("Panel7"), kabedown, {49, 20});
    Image7 = new ImageControl(QStringLiteral("Image7"), kabedown);
    Image7->resize(120, 23);
    Image7->setToolTip(QStringLiteral("左：次ボタン　右：進む"));
    Image7->setPixmap(pictures::arrow({120, 23}, true));
    connect(Image7, &ImageControl::MouseDown, this, &TForm1::Panel1MouseDown);
    connect(Image7, &ImageControl::MouseUp, this, &TForm1::Image7MouseUp);
    Image10 = new ImageControl(QStringLiteral("Image10"), kabedown);
    Image10->resize(25, 25);
    Image10->setToolTip(QStringLiteral("左：再表示／右：HOME"));
    Image10->setPixmap(pictures::reload({25, 25}));
    connect(Image10, &ImageControl::MouseDown, this, &TForm1::Image10MouseDown);

    SpeedButton10 = speedButton(QStringLiteral("SpeedButton10"), kabedown, QStringLiteral("ボタン"));
    SpeedButton10->setIcon(pictures::glyph(QStringLiteral("◀"), {20, 20}, QColor(0xa6, 0xca, 0xf0)));
    SpeedButton6 = speedButton(QStringLiteral("SpeedButton6"), kabedown, QStringLiteral("ボタンを閉じる"));
    SpeedButton6->setIcon(pictures::glyph(QStringLiteral("▶"), {20, 20}, QColor(0xa6, 0xca, 0xf0)));
    connect(SpeedButton10, &SpeedButton::Click, this, &TForm1::Panel12MouseEnter);
    connect(SpeedButton6, &SpeedButton::Click, this, &TForm1::Panel12MouseEnter);
    SpeedButton7 = speedButton(QStringLiteral("SpeedButton7"), kabedown, QStringLiteral("脚注メモ"), {49, 25});
    SpeedButton7->setText(QStringLiteral("メモ"));
    connect(SpeedButton7, &SpeedButton::MouseDown, this, &TForm1::Panel1MouseDown);
    connect(SpeedButton7, &SpeedButton::MouseUp, this, &TForm1::textup);
    // Every direct child is raised and then Image5 is lowered, so the background picture ends up
    // beneath all the buttons whatever order they were created in.
    for (QWidget *w : kabedown->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->raise();
    Image5->lower();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    // The base class resizes first so that FormResize sees the new size. The mask hole is
    // re-placed only while Form11 exists and is visible.
    AlignPanel::resizeEvent(event);
    FormResize();
    if (Form11 && Form11->isVisible())
        placeMaskHole();
}

void TForm1::showEvent(QShowEvent *event)
{
    AlignPanel::showEvent(event);
    // FormShow runs on the first show only. Showing the window again after a hide does not repeat
    // it.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

} // namespace sorvek
