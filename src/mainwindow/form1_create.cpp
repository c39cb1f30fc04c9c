// Creation of the main window: its controls at their designed places, and FormCreate.
#include "mainwindow/form1.h"

#include "mainwindow/controls.h"
#include "mainwindow/pictures.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/media_player.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/text/gbk_rows.h"
#include "platform/widgets/anchor_layout.h"
#include "platform/widgets/label.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>
#include <utility>

namespace orvanta {

namespace {

// Each size equals the one its panel is placed at in createWindowControls and is handed to the
// panel's own AnchorLayout as the designed size. Change the two together.
constexpr QSize kPanel1Size{104, 393};
constexpr QSize kPanel2Size{337, 25};
constexpr QSize kPanel3Size{190, 25};

}  // namespace

// The order matters: the create functions fill the control pointers, connectHandlers dereferences
// them, and FormCreate reads the track bar and writes the date fields. The services struct is
// copied, but its members are references, so the objects behind them must outlive the window.
TForm1::TForm1(const FormServices& services, QWidget* parent) : QWidget(parent), services_(services)
{
    setWindowTitle(programCaption());
    setObjectName(QStringLiteral("Form1"));
    setFont(QFont(QStringLiteral("宋体"), 9));  // 12 pixels
    setBackground(this, clBlack);
    resize(kDesignedClientSize);
    setMinimumSize(kMinimumOuterSize);

    // Needed before createPanel1, which hands it to both person panels as the rows of their
    // selectors.
    ListBox1 = new GbkRows(this);
    createWindowControls();
    createPanel1();
    createPanel2();
    createPanel3();
    createStatusBars();
    createTimers();
    connectHandlers();
    FormCreate();
    setUpKeyboard();
    // Started last, when the controls and the state their handlers use are in place.
    Timer1->start();
    Timer2->start();
}

// The music ends with the window, and its notices no longer find it.
TForm1::~TForm1()
{
    // With no player attached there is nothing to silence or close.
    if (!MediaPlayer1)
        return;
    // The callbacks are cleared before Close, so a notice raised while closing cannot call into a
    // window that is being destroyed. The player itself is not deleted here.
    MediaPlayer1->OnNotify = nullptr;
    MediaPlayer1->OnError = nullptr;
    MediaPlayer1->Close();
}

// Rectangles are in the coordinates of the 632 by 437 designed client area. Across, Panel1 takes
// 104 and the chart 528, together 632. Down, the chart starts at 64, the scroll bar at 350, the
// two lower panels at 368, and the status bars added later at 393 and 415, the last ending at 437.
// Creation order is also stacking order where controls overlap.
void TForm1::createWindowControls()
{
    windowLayout_ = new AnchorLayout(this, kDesignedClientSize);
    auto& L = *windowLayout_;

    Panel1 = makePanel(this, clSilver);
    L.place(Panel1, {0, 0, 104, 393}, akLeft | akTop | akBottom);

    // The pointer lies under the chart, so it is created first.
    pointer = makeImage(this, pointerPicture());
    L.place(pointer, {300, 79, 14, 257}, akLeft | akTop | akBottom);

    PaintBox1 = new PaintBox(this, clBlack);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->OnPaint = [this](Canvas& canvas) { PaintBox1Paint(canvas); };
    // A narrow face: the critical-day dates must fit their 70-pixel columns.
    PaintBox1->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    L.place(PaintBox1, {104, 64, 528, 287}, akLeft | akTop | akRight | akBottom);

    ImageTil = new TitleBand(this);
    L.place(ImageTil, {104, 1, 527, 61}, akLeft | akTop | akRight);
    BevelT = makeBevel(this);
    L.place(BevelT, {104, 0, 528, 64}, akLeft | akTop | akRight);

    // Created after the title band and its bevel, whose area it lies in, so it is drawn above them
    // and gets the clicks.
    PaintBox2 = new PaintBox(this, clBlack);
    PaintBox2->setToolTip(hintWithKeys(QStringLiteral("音乐关"), musicKeys()));
    PaintBox2->setCursor(Qt::PointingHandCursor);
    PaintBox2->OnPaint = [this](Canvas& canvas) { PaintBox2Paint(canvas); };
    L.place(PaintBox2, {568, 7, 50, 50}, akTop | akRight);

    // A child of the window, not of Panel1, although its place lies inside the panel's; created
    // later, it stacks above the panel. It stays hidden until something shows it.
    cursorBar = makeImage(this, cursorBarPicture());
    cursorBar->hide();
    L.place(cursorBar, {19, 167, 70, 16}, akLeft | akTop);

    ScrollBarQ2 = makeScrollBar(this, Qt::Horizontal, QStringLiteral("查询日期卷动板"));
    L.place(ScrollBarQ2, {104, 350, 528, 16}, akLeft | akRight | akBottom);

    Panel2 = makePanel(this, clSilver);
    // Panel2 is anchored to both sides and Panel3 to the right only; they meet at 105 + 337 = 442.
    L.place(Panel2, {105, 368, 337, 25}, akLeft | akRight | akBottom);
    Panel3 = makePanel(this, clSilver);
    L.place(Panel3, {442, 368, 190, 25}, akRight | akBottom);
}

// Coordinates here are relative to Panel1. The upper controls are anchored to the top; the last
// group, from Bevel4 on, is anchored to the bottom.
void TForm1::createPanel1()
{
    panel1Layout_ = new AnchorLayout(Panel1, kPanel1Size);
    auto& L = *panel1Layout_;
    const Anchors lt = akLeft | akTop;
    const Anchors lb = akLeft | akBottom;

    for (int i = 0; i < 4; ++i) {
        headerPictures[i] = makeImage(Panel1, headerPicture(i));
        // The four pictures share one place, so just one may be visible. It is the first, in step
        // with the headerPicture of 0 that FormCreate sets.
        headerPictures[i]->setVisible(i == 0);
        L.place(headerPictures[i], {3, 2, 100, 64}, lt);
    }
    // BevelZ and BevelS draw nothing: they are invisible areas over the header picture, each with
    // its own hint. They must come after the pictures to lie above them.
    BevelZ = makeBevel(Panel1, QFrame::NoFrame);
    BevelZ->setToolTip(QStringLiteral("人生象天空一样，多么的美丽！"));
    L.place(BevelZ, {28, 3, 30, 61}, lt);
    BevelS = makeBevel(Panel1, QFrame::NoFrame);
    BevelS->setToolTip(QStringLiteral("我仿佛是在梦中飞翔..."));
    L.place(BevelS, {57, 5, 33, 58}, lt);

    // clang-format off
    const PersonPlacement places[2] = {
        {70, 75, {1, 77, 17, 17}, "第一人出生日期", true, {99, 122, 145}, {81, 99, 16, 67}, {101, 116, 132, 147}},
        {172, 179, {1, 181, 16, 17}, "第二人出生日期", false, {203, 226, 249}, {82, 204, 16, 67}, {204, 221, 238, 255}},
    };
    // clang-format on
    personA.create(Panel1, L, ListBox1, places[0]);
    personB.create(Panel1, L, ListBox1, places[1]);
    // The controls created below are still null at this point, so EnablePersonB may rely only on
    // those made above.
    EnablePersonB(false);

    Bevel3 = makeBevel(Panel1);
    L.place(Bevel3, {1, 277, 99, 2}, lt);
    TodayButton = new SpeedButton(Panel1, QStringLiteral("今天日期"), glyph(Glyph::Today));
    L.place(TodayButton, {2, 286, 14, 14}, lt);
    queryYear = makeDateField(Panel1, clTeal, clYellow, kLargestYear, 4);
    L.place(queryYear, {20, 286, 56, 22}, lt);
    ScrollBarQ1 = makeScrollBar(Panel1, Qt::Vertical, QStringLiteral("查询日期卷动板"));
    L.place(ScrollBarQ1, {82, 286, 16, 72}, lt);
    // Month and day start with an upper limit of 0, so they are not ready for use until
    // meanDateRanges has been given the three fields, which has to wait for queryDay.
    queryMonth = makeDateField(Panel1, clTeal, clYellow, 0, 2);
    L.place(queryMonth, {20, 311, 56, 22}, lt);
    queryDay = makeDateField(Panel1, clTeal, clYellow, 0, 2);
    meanDateRanges(queryYear, queryMonth, queryDay);
    L.place(queryDay, {20, 336, 56, 22}, lt);

    const QString query[4] = {QStringLiteral("查"), QStringLiteral("询"), QStringLiteral("日"), QStringLiteral("期")};
    const int queryLabelTops[4] = {303, 317, 330, 344};
    // One label per character, set under one another so the caption reads downwards beside the
    // date fields.
    for (int i = 0; i < 4; ++i) {
        LabelC[i] = makeLabel(Panel1, query[i]);
        L.place(LabelC[i], {3, queryLabelTops[i], 13, 12}, lt);
    }

    Bevel4 = makeBevel(Panel1);
    L.place(Bevel4, {1, 364, 99, 2}, lb);
    TrackBar1 = makeTrackBar(Panel1);
    L.place(TrackBar1, {20, 369, 61, 17}, lb);
    lineType = new SpeedButton(Panel1, QStringLiteral("虚线"), glyph(Glyph::Grid));
    L.place(lineType, {2, 370, 18, 18}, lb);
    // Shares its rectangle with lineType, so it starts hidden; showing both would put one button
    // on top of the other.
    twoManLine = new SpeedButton(Panel1, QStringLiteral("双人综合显示"), glyph(Glyph::Combined));
    twoManLine->hide();
    L.place(twoManLine, {2, 370, 18, 18}, lb);
    twoManButton = new SpeedButton(Panel1, QStringLiteral("相对综合曲线查询"), glyph(Glyph::Composite));
    L.place(twoManButton, {81, 370, 18, 18}, lb);
}

void TForm1::createPanel2()
{
    auto* layout = new AnchorLayout(Panel2, kPanel2Size);
    auto& L = *layout;
    const Anchors lt = akLeft | akTop;

    // The reference members bind to the window's own pointers, so filling a row's label, button or
    // field in the loop sets Labelz, compar1, zlQuery and the rest. This works through a const
    // Condition because the references are const, not the pointers they name.
    struct Condition {
        Label*& label;
        const char* caption;
        int labelLeft, labelTop;
        SpeedButton*& button;
        int buttonLeft;
        SpinEdit*& field;
        int fieldLeft;
        const char* hint;
        TColor colour;
    };
    const Condition conditions[3] = {
        {Labelz, "智", 4, 7, compar1, 18, zlQuery, 37, "查询智力值", clMaroon},
        {Labelq, "情", 86, 6, compar2, 104, qxQuery, 124, "查询情绪值", clGreen},
        {LabelT, "体", 173, 7, compar3, 190, tlQuery, 211, "查询体力值", clNavy},
    };
    for (const Condition& c : conditions) {
        c.label = makeLabel(Panel2, QString::fromUtf8(c.caption));
        L.place(c.label, {c.labelLeft, c.labelTop, 12, 12}, lt);
        c.button = new SpeedButton(Panel2, QString());
        // Matches the Equal that FormCreate stores in state.compareModes for the three conditions;
        // caption and mode have to start alike.
        c.button->setText(QString::fromUtf8(compareCaption(CompareMode::Equal)));
        L.place(c.button, {c.buttonLeft, 4, 16, 16}, lt);
        c.field = makeDateField(Panel2, clSilver, c.colour, 0, 4);
        // Replaces the limits of 0 to 0 that makeDateField has just set. The length of 4 leaves
        // room for the longest entry, "-100".
        c.field->setLimits(-100, 100);
        c.field->setToolTip(QString::fromUtf8(c.hint));
        L.place(c.field, {c.fieldLeft, 1, 44, 22}, lt);
    }
    leftQuery = new SpeedButton(Panel2, QStringLiteral("向前查询"), glyph(Glyph::Left));
    L.place(leftQuery, {262, 2, 22, 22}, lt);
    rightQuery = new SpeedButton(Panel2, QStringLiteral("向后查询"), glyph(Glyph::Right));
    L.place(rightQuery, {286, 2, 22, 22}, lt);
}

// The buttons are 22 pixels wide and stand 23 apart, from 6 to 167, so the last ends at 189 in a
// panel of 190. As in createPanel2, the table rows refer to the window's pointers and the loop
// fills them.
void TForm1::createPanel3()
{
    auto* layout = new AnchorLayout(Panel3, kPanel3Size);
    struct Command {
        SpeedButton*& button;
        const char* hint;
        Glyph glyph;
        int left;
        Anchors anchors;
        Qt::CursorShape cursor;
    };
    const Command commands[8] = {
        {ChangeButton, "临界日查询", Glyph::Change, 6, akTop | akRight, Qt::PointingHandCursor},
        {nameButton, "人员信息", Glyph::People, 29, akTop | akRight, Qt::PointingHandCursor},
        {SpeedButton1, "月经周期", Glyph::Cycle, 52, akLeft | akTop, Qt::ArrowCursor},
        {PrintButton, "打印", Glyph::Print, 75, akTop | akRight, Qt::PointingHandCursor},
        {changeMusic, "换音乐", Glyph::Music, 98, akRight | akBottom, Qt::PointingHandCursor},
        {helpButton, "关于", Glyph::About, 121, akTop | akRight, Qt::PointingHandCursor},
        {readmeButton, "使用说明", Glyph::Help, 144, akTop | akRight, Qt::PointingHandCursor},
        {exitButton, "退出", Glyph::Exit, 167, akTop | akRight, Qt::PointingHandCursor},
    };
    for (const Command& c : commands) {
        c.button = new SpeedButton(Panel3, QString::fromUtf8(c.hint), glyph(c.glyph));
        c.button->setCursor(c.cursor);
        layout->place(c.button, {c.left, 2, 22, 22}, c.anchors);
    }
}

// StatusBarA sits directly above StatusBarB, from 393 to 415. The layout is applied once both bars
// exist, in its one-person form, which agrees with the twoPersons that FormCreate clears.
void TForm1::createStatusBars()
{
    StatusBarA = new StatusBar(this);
    windowLayout_->place(StatusBarA, {0, 393, 632, 22}, akLeft | akRight | akBottom);
    StatusBarB = new StatusBar(this);
    windowLayout_->place(StatusBarB, {0, 415, 632, 22}, akLeft | akRight | akBottom);
    applyStatusLayout(false);
}

// Creates the timers without starting them; the constructor does that at its end. Timer1 ticks ten
// times a second for the note and the pending settings, Timer2 every two seconds.
void TForm1::createTimers()
{
    const auto guarded = [this](auto handler) { return guardHandler(services_.messages, this, std::move(handler)); };
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    QObject::connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    Timer2 = new QTimer(this);
    Timer2->setInterval(2000);
    QObject::connect(Timer2, &QTimer::timeout, this, guarded([this] { Timer2Timer(); }));
}

// Every handler runs through guardHandler: an error is shown, never thrown
// into the control that called it.
void TForm1::connectHandlers()
{
    const auto guarded = [this](auto handler) { return guardHandler(services_.messages, this, std::move(handler)); };

    // The four handlers go by position: date field change, scroll bar, selector, check box. The
    // two persons share the first and have their own for the rest.
    personA.connect(this, {guarded([this] { PaintBox1Refresh(); }),
                           guarded([this](ScrollCode code) { ScrollBarAScroll(code); }),
                           guarded([this] { ComboBoxAChange(); }), guarded([this] { CheckBox1Click(); })});
    personB.connect(this, {guarded([this] { PaintBox1Refresh(); }),
                           guarded([this](ScrollCode code) { ScrollBarBScroll(code); }),
                           guarded([this] { ComboBoxBChange(); }), guarded([this] { CheckBox2Click(); })});
    for (SpinEdit* field : {queryYear, queryMonth, queryDay})
        field->OnChange = guarded([this] { PaintBox1Refresh(); });

    const std::pair<ScrollBar*, void (TForm1::*)(ScrollCode)> bars[] = {
        {ScrollBarQ2, &TForm1::ScrollBarQ2Scroll},
        {ScrollBarQ1, &TForm1::ScrollBarQ1Scroll},
    };
    // The explicit handler = handler makes a real variable of the structured binding, which a
    // C++17 lambda cannot capture by name.
    for (auto [bar, handler] : bars)
        bar->OnScroll = guarded([this, handler = handler](ScrollCode code) { (this->*handler)(code); });

    const std::pair<SpeedButton*, void (TForm1::*)()> buttons[] = {
        {TodayButton, &TForm1::TodayButtonClick},    {twoManButton, &TForm1::twoManButtonClick},
        {twoManLine, &TForm1::twoManLineClick},      {lineType, &TForm1::lineTypeClick},
        {exitButton, &TForm1::exitButtonClick},      {ChangeButton, &TForm1::ChangeButtonClick},
        {nameButton, &TForm1::nameButtonClick},      {SpeedButton1, &TForm1::SpeedButton1Click},
        {changeMusic, &TForm1::changeMusicClick},    {PrintButton, &TForm1::PrintButtonClick},
        {readmeButton, &TForm1::readmeButton1Click}, {helpButton, &TForm1::helpButtonClick},
    };
    for (auto [button, handler] : buttons)
        QObject::connect(button, &SpeedButton::clicked, this,
                         guarded([this, handler = handler] { (this->*handler)(); }));
    PaintBox2->OnClick = guarded([this] { PaintBox2Click(); });

    for (QRadioButton* radio : {RadioButtonA, RadioButtonB})
        QObject::connect(radio, &QRadioButton::toggled, this, guarded([this](bool checked) {
                             // A change of choice toggles both radio buttons, one off and one on.
                             // Acting on the checked one alone runs the handler once per change.
                             if (checked)
                                 RadioButtonAClick();
                         }));
    QObject::connect(TrackBar1, &QSlider::valueChanged, this, guarded([this] { TrackBar1Change(); }));

    // The argument is the direction of the search: -1 for the left button, +1 for the right.
    QObject::connect(leftQuery, &SpeedButton::clicked, this, guarded([this] { SearchDay(-1); }));
    QObject::connect(rightQuery, &SpeedButton::clicked, this, guarded([this] { SearchDay(+1); }));
    const SpeedButton* comparisons[3] = {compar1, compar2, compar3};
    // The index follows the order of the conditions in createPanel2, so 0 is compar1 and zlQuery.
    // It is captured by value, since the loop variable is gone when a click comes.
    for (int cycle = 0; cycle < 3; ++cycle)
        QObject::connect(comparisons[cycle], &SpeedButton::clicked, this,
                         guarded([this, cycle] { comparClick(cycle); }));

    PaintBox1->OnMouseMove =
        guarded([this](Qt::KeyboardModifiers shift, int x, int y) { PaintBox1MouseMove(shift, x, y); });
    PaintBox1->OnMouseDown = guarded([this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        PaintBox1MouseDown(button, shift, x, y);
    });

    // One handler serves both bars and learns from its first argument which of them is being
    // drawn.
    for (StatusBar* bar : {StatusBarA, StatusBarB})
        bar->OnDrawPanel = guarded([this](StatusBar& b, int panel, Canvas& canvas, const QRect& rect) {
            StatusBarBDrawPanel(b, panel, canvas, rect);
        });
}

// Puts the starting state in place before the saved settings are read. It runs once, from the
// constructor, while the window is still invisible, so messages raised here through showOnceUp
// wait in the queue.
void TForm1::FormCreate()
{
    services_.random.seed(uint32_t(services_.clock.secondsSinceEpoch()));
    // The track bar starts at 1, which gives 1 * 4 + 10 = 14 pixels per day.
    SetDayWidth(TrackBar1->value() * 4 + 10);
    // Refreshing stays off from here until restoreSettings turns it on, so the starting dates are
    // not handled as if the user had entered them.
    state.refreshEnabled = false;

    // Read once, so the birth dates, the query date and the last period agree even if midnight
    // passes meanwhile.
    const Date now = today();
    writeBirthDateA(now);
    writeBirthDateB(now);
    writeQueryDate(now);
    state.lastPeriodYear = now.year;
    state.lastPeriodMonth = now.month;
    state.lastPeriodDay = now.day;
    state.cycleLength = 28;

    // Lets restoreSettings do its work once: whichever comes first, showEvent or a Timer1 tick,
    // loads the settings and clears the flag.
    wide.settingsPending = true;

    state.refreshEnabled = false;
    state.printing = false;
    state.curveView = true;
    state.twoPersons = false;
    state.relativeComposite = false;
    state.combinedTwo = false;
    state.cycleColouring = false;
    state.noteFrame = 0;
    state.headerPicture = 0;
    state.musicIndex = 0;
    state.musicOn = true;
    state.compareModes = {CompareMode::Equal, CompareMode::Equal, CompareMode::Equal};

    // An empty reason means that saving is possible and no warning is needed.
    if (const QString why = files().cannotSaveReason(); !why.isEmpty())
        showOnceUp(why, MessageIcon::Warning);
    LoadPeople();
    state.activityWords = designedActivityWords();
    // Follows the assignments of musicIndex and musicOn above, so the music starts from known
    // values.
    StartMusic();
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored; they need none of this setup. A show made by the program runs it again, which does no
// harm: the settings load once and the message queue is emptied as it is read.
void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    restoreSettings();
    // Gives the keyboard a starting place without taking the focus from a control that already has
    // it.
    if (!focusWidget())
        CheckBox1->setFocus(Qt::OtherFocusReason);
    // The least size is that of the whole window, frame included.
    const QSize frame = frameGeometry().size() - size();
    // setMinimumSize counts the client area, so the frame is taken off: with a frame of 8 by 31,
    // the 320 by 240 becomes 312 by 209.
    setMinimumSize(kMinimumOuterSize - frame);
    // A zero delay lets the show event finish first, so the boxes open from the event loop over a
    // window that is already up. With this as context, the call is dropped if the window is
    // destroyed before then.
    QTimer::singleShot(0, this, [this] {
        // The queue is swapped for an empty one before the first box opens. A box runs its own
        // event loop, and a second pass through here meanwhile finds nothing to show twice.
        for (const auto& [text, icon] : std::exchange(messagesOnceUp_, {}))
            services_.messages.show(this, text, programCaption(), icon, MessageButtons::Ok);
        // The window asks for the keyboard once it is up and after a box
        // it opened with: where no window manager runs, nobody else gives it.
        activateWindow();
    });
}

// Before the window is visible the text is queued for showEvent; afterwards the box opens at once.
// Queued messages appear in the order they were added.
void TForm1::showOnceUp(const QString& text, MessageIcon icon)
{
    if (isVisible())
        services_.messages.show(this, text, programCaption(), icon, MessageButtons::Ok);
    else
        messagesOnceUp_.push_back({text, icon});
}

}  // namespace orvanta
