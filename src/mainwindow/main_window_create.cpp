// Creation of the main window: its controls at their designed places, and initialize.
#include "mainwindow/main_window.h"

#include "mainwindow/controls.h"
#include "mainwindow/person_panel.h"
#include "mainwindow/pictures.h"
#include "platform/dialogs.h"
#include "platform/drawing/fonts.h"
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
#include "platform/widgets/slider.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>
#include <utility>

namespace orvanta {

namespace {

// Builds the window in one pass: controls at fixed coordinates held by anchor layouts, then the
// commands, the connections and the starting state. Control signals run handlers, many of which
// change the model, and the model's signals bring the result back to the controls and the chart.
// initialize() leaves the settings pending, and the first show or tick loads them. Messages raised
// before the window is visible wait in messagesOnceUp_ and are shown once the event loop runs
// after the show.
constexpr QSize kPanel1Size{104, 393};
// The three panel sizes repeat the widths and heights the panels get in createWindowControls().
// The layouts inside the panels measure from them, so both places must change together.
constexpr QSize kPanel2Size{337, 25};
constexpr QSize kPanel3Size{190, 25};

}  // namespace

// The order of the calls matters. The controls come first, because createCommands() and the
// connect steps use the pointers they leave in members. The model is connected before
// initialize(), so the dates written there reach the fields through showDates(). setUpKeyboard()
// follows because it reads the model's switches for the buttons' first state, and the timers start
// once all of it is in place.
MainWindow::MainWindow(const WindowServices& services, QWidget* parent)
    : QWidget(parent), services_(services), model_(new WindowModel(this))
{
    setWindowTitle(programCaption());
    setObjectName(QStringLiteral("MainWindow"));
    setFont(QFont(QString::fromUtf8(kChineseFace), 9));  // 12 pixels
    setBackground(this, clBlack);
    resize(kDesignedClientSize);
    // A first value, since the frame's size is not known before the window is shown; showEvent()
    // then takes the frame off it.
    setMinimumSize(kMinimumOuterSize);

    // Made before the left panel, because both person panels are handed this one object.
    peopleRows = new GbkRows(this);
    createWindowControls();
    createLeftPanel();
    createSearchPanel();
    createCommandPanel();
    createStatusBars();
    createTimers();
    createCommands();
    connectControls();
    connectModel();
    initialize();
    setUpKeyboard();
    tickTimer->start();
    pictureTimer->start();
}

// The music ends with the window, and its notices no longer find it.
MainWindow::~MainWindow()
{
    if (!music)
        return;
    // Disconnecting must come before Close(), or a notice sent while closing would still call into
    // a window that is being destroyed.
    music->disconnect(this);
    music->Close();
}

// Siblings created later lie above earlier ones, so the order here decides what is seen where
// rectangles overlap. The designed rectangles meet: the left panel covers x 0 to 104 and the chart
// 104 to 632; below, the search panel ends at 105 + 337 = 442, where the command panel starts, and
// that ends at 632.
void MainWindow::createWindowControls()
{
    windowLayout_ = new AnchorLayout(this, kDesignedClientSize);
    auto& L = *windowLayout_;

    leftPanel = makePanel(this, clSilver);
    L.place(leftPanel, {0, 0, 104, 393}, akLeft | akTop | akBottom);

    // The pointer lies under the chart, so it is created first.
    dayPointer = makeImage(this, pointerPicture());
    dayPointer->setObjectName(QStringLiteral("dayPointer"));
    // The width of 14 is just a start: setDayWidth() puts the model's day width into this designed
    // rectangle, first from initialize() and later from applyZoom().
    L.place(dayPointer, {300, 79, 14, 257}, akLeft | akTop | akBottom);

    chart = new PaintBox(this, clBlack);
    chart->setObjectName(QStringLiteral("chart"));
    // A narrow face: the critical-day dates must fit their 70-pixel columns.
    chart->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    L.place(chart, {104, 64, 528, 287}, akLeft | akTop | akRight | akBottom);

    titleBand = new TitleBand(this);
    L.place(titleBand, {104, 1, 527, 61}, akLeft | akTop | akRight);
    titleBevel = makeBevel(this);
    L.place(titleBevel, {104, 0, 528, 64}, akLeft | akTop | akRight);

    // Lies within the title band and its bevel, x 568 to 618 of 104 to 632, so it must be created
    // after both to be on top and get the clicks that trigger the music switch.
    musicNote = new PaintBox(this, clBlack);
    musicNote->setCursor(Qt::PointingHandCursor);
    L.place(musicNote, {568, 7, 50, 50}, akTop | akRight);

    // A child of the window, although its rectangle, x 19 to 89 and y 167 to 183, falls inside the
    // left panel. Being created after that panel keeps it above the panel and its controls.
    cursorBar = makeImage(this, cursorBarPicture());
    cursorBar->setObjectName(QStringLiteral("cursorBar"));
    cursorBar->hide();
    L.place(cursorBar, {19, 167, 70, 16}, akLeft | akTop);

    chartBar = makeScrollBar(this, Qt::Horizontal, tr("查询日期卷动板"));
    // The chart ends at y 64 + 287 = 351 and the bar starts at 350, so the bar covers the chart's
    // lowest row of pixels.
    L.place(chartBar, {104, 350, 528, 16}, akLeft | akRight | akBottom);

    searchPanel = makePanel(this, clSilver);
    L.place(searchPanel, {105, 368, 337, 25}, akLeft | akRight | akBottom);
    commandPanel = makePanel(this, clSilver);
    L.place(commandPanel, {442, 368, 190, 25}, akRight | akBottom);
}

void MainWindow::createLeftPanel()
{
    // Coordinates from here on count from the panel's corner, not the window's. The panel is
    // anchored at top and bottom, so its height follows the window; controls placed with lb go
    // with its lower edge and those with lt stay at the top.
    leftPanelLayout_ = new AnchorLayout(leftPanel, kPanel1Size);
    auto& L = *leftPanelLayout_;
    const Anchors lt = akLeft | akTop;
    const Anchors lb = akLeft | akBottom;

    // The four pictures share one rectangle, so they start with the first visible and the others
    // hidden; pictureTimer calls showNextPicture() every two seconds.
    for (int i = 0; i < 4; ++i) {
        headerPictures[i] = makeImage(leftPanel, headerPicture(i));
        headerPictures[i]->setObjectName(QStringLiteral("headerPicture%1").arg(i));
        headerPictures[i]->setVisible(i == 0);
        L.place(headerPictures[i], {3, 2, 100, 64}, lt);
    }
    // Has no frame and serves as a hint area over part of the header pictures. It is created after
    // them, so it is the one under the mouse and its tooltip appears.
    skyHint = makeBevel(leftPanel, QFrame::NoFrame);
    skyHint->setToolTip(tr("人生象天空一样，多么的美丽！"));
    L.place(skyHint, {28, 3, 30, 61}, lt);
    dreamHint = makeBevel(leftPanel, QFrame::NoFrame);
    dreamHint->setToolTip(tr("我仿佛是在梦中飞翔..."));
    L.place(dreamHint, {57, 5, 33, 58}, lt);

    // clang-format off
    const PersonPlacement places[2] = {
        {70, 75, {1, 77, 17, 17}, QT_TRANSLATE_NOOP("orvanta::PersonPanel", "第一人出生日期"), true, {99, 122, 145}, {81, 99, 16, 67}, {101, 116, 132, 147}},
        {172, 179, {1, 181, 16, 17}, QT_TRANSLATE_NOOP("orvanta::PersonPanel", "第二人出生日期"), false, {203, 226, 249}, {82, 204, 16, 67}, {204, 221, 238, 255}},
    };
    // clang-format on
    PersonPanel** const persons[2] = {&firstPerson, &secondPerson};
    // The two critical buttons sit in different panels, and Qt makes buttons exclusive by
    // themselves only among siblings. The group, exclusive by default, lets one be chosen at a
    // time.
    criticalChoice = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        *persons[i] = new PersonPanel(leftPanel, peopleRows, places[i]);
        L.place(*persons[i], {0, places[i].bevelTop, 104, 100}, lt);
        criticalChoice->addButton((*persons[i])->criticalButton());
    }
    secondPerson->enableFields(false);

    queryBevel = makeBevel(leftPanel);
    L.place(queryBevel, {1, 277, 99, 2}, lt);
    // The hint is empty because createCommands() later fills in the text and the keys from the
    // command table, as for the other command buttons.
    todayButton = new SpeedButton(leftPanel, QString(), glyph(Glyph::Today));
    L.place(todayButton, {2, 286, 14, 14}, lt);
    queryFields[0] = makeDateField(leftPanel, clTeal, clYellow, kLargestYear, 4);
    L.place(queryFields[0], {20, 286, 56, 22}, lt);
    queryDateBar = makeScrollBar(leftPanel, Qt::Vertical, tr("查询日期卷动板"));
    L.place(queryDateBar, {82, 286, 16, 72}, lt);
    queryFields[1] = makeDateField(leftPanel, clTeal, clYellow, 0, 2);
    L.place(queryFields[1], {20, 311, 56, 22}, lt);
    queryFields[2] = makeDateField(leftPanel, clTeal, clYellow, 0, 2);
    // Takes all three fields, so it has to wait until the last one exists.
    meanDateRanges(queryFields[0], queryFields[1], queryFields[2]);
    L.place(queryFields[2], {20, 336, 56, 22}, lt);

    const QString query[4] = {tr("查"), tr("询"), tr("日"), tr("期")};
    const int queryLabelTops[4] = {303, 317, 330, 344};
    for (int i = 0; i < 4; ++i) {
        queryCaptions[i] = makeLabel(leftPanel, query[i]);
        L.place(queryCaptions[i], {3, queryLabelTops[i], 13, 12}, lt);
    }

    zoomBevel = makeBevel(leftPanel);
    L.place(zoomBevel, {1, 364, 99, 2}, lb);
    zoomSlider = makeTrackBar(leftPanel);
    L.place(zoomSlider, {20, 369, 61, 17}, lb);
    gridButton = new SpeedButton(leftPanel, QString(), glyph(Glyph::Grid));
    L.place(gridButton, {2, 370, 18, 18}, lb);
    combinedTwoButton = new SpeedButton(leftPanel, QString(), glyph(Glyph::Combined));
    // Has the same rectangle as the grid button, so the two must not be visible together; the grid
    // button has the place at the start.
    combinedTwoButton->hide();
    L.place(combinedTwoButton, {2, 370, 18, 18}, lb);
    relativeCompositeButton = new SpeedButton(leftPanel, QString(), glyph(Glyph::Composite));
    L.place(relativeCompositeButton, {81, 370, 18, 18}, lb);
}

void MainWindow::createSearchPanel()
{
    auto* layout = new AnchorLayout(searchPanel, kPanel2Size);
    auto& L = *layout;
    const Anchors lt = akLeft | akTop;

    // One group of the search strip. The three pointers are references to the window's members, so
    // assigning to them in the loop fills searchCaptions, compareButtons and searchValueFields;
    // plain pointers would leave the members unset.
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
    // The index in brackets is the cycle number that cycleCompareMode(), setSearchValue() and
    // nameControls() go by: 0 for intellect, 1 for emotion, 2 for physical.
    const Condition conditions[3] = {
        {searchCaptions[0], QT_TR_NOOP("智"), 4, 7, compareButtons[0], 18, searchValueFields[0], 37,
         QT_TR_NOOP("查询智力值"), clMaroon},
        {searchCaptions[1], QT_TR_NOOP("情"), 86, 6, compareButtons[1], 104, searchValueFields[1], 124,
         QT_TR_NOOP("查询情绪值"), clGreen},
        {searchCaptions[2], QT_TR_NOOP("体"), 173, 7, compareButtons[2], 190, searchValueFields[2], 211,
         QT_TR_NOOP("查询体力值"), clNavy},
    };
    for (const Condition& c : conditions) {
        c.label = makeLabel(searchPanel, tr(c.caption));
        L.place(c.label, {c.labelLeft, c.labelTop, 12, 12}, lt);
        c.button = new SpeedButton(searchPanel, QString());
        // Written directly, since no compareModeChanged has come yet; later changes of the mode go
        // through showCompareMode().
        c.button->setText(QString::fromUtf8(compareCaption(CompareMode::Equal)));
        L.place(c.button, {c.buttonLeft, 4, 16, 16}, lt);
        c.field = makeDateField(searchPanel, clSilver, c.colour, 0, 4);
        // Values here may be negative, unlike the parts of a date, so the field gets its own range
        // after the shared helper has made it.
        c.field->setLimits(-100, 100);
        c.field->setToolTip(tr(c.hint));
        L.place(c.field, {c.fieldLeft, 1, 44, 22}, lt);
    }
    searchBackButton = new SpeedButton(searchPanel, QString(), glyph(Glyph::Left));
    L.place(searchBackButton, {262, 2, 22, 22}, lt);
    searchForwardButton = new SpeedButton(searchPanel, QString(), glyph(Glyph::Right));
    L.place(searchForwardButton, {286, 2, 22, 22}, lt);
}

void MainWindow::createCommandPanel()
{
    auto* layout = new AnchorLayout(commandPanel, kPanel3Size);
    struct Place {
        Glyph glyph;
        // Grows by 23, a 22-pixel button and a gap of one: 6, 29, 52 and so on to 167, where the
        // last button ends at 189 in a panel 190 wide.
        int left;
        Anchors anchors;
        Qt::CursorShape cursor;
    };
    // Left to right: 临界日查询 人员信息 月经周期 打印 换音乐 关于 使用说明 退出
    const Place places[8] = {
        {Glyph::Change, 6, akTop | akRight, Qt::PointingHandCursor},
        {Glyph::People, 29, akTop | akRight, Qt::PointingHandCursor},
        {Glyph::Cycle, 52, akLeft | akTop, Qt::ArrowCursor},
        {Glyph::Print, 75, akTop | akRight, Qt::PointingHandCursor},
        {Glyph::Music, 98, akRight | akBottom, Qt::PointingHandCursor},
        {Glyph::About, 121, akTop | akRight, Qt::PointingHandCursor},
        {Glyph::Help, 144, akTop | akRight, Qt::PointingHandCursor},
        {Glyph::Exit, 167, akTop | akRight, Qt::PointingHandCursor},
    };
    for (const Place& p : places) {
        auto* button = new SpeedButton(commandPanel, QString(), glyph(p.glyph));
        button->setCursor(p.cursor);
        layout->place(button, {p.left, 2, 22, 22}, p.anchors);
        // The place in this list matters: createCommands() picks the buttons by index, so one
        // inserted in the middle shifts the indexes after it. setFocusOrder() takes the same order
        // for the Tab key.
        commandButtons_.push_back(button);
    }
}

// The bars are stacked under the panels: the first starts at y 393 and is 22 high, so the second
// starts at 415 and ends at 437.
void MainWindow::createStatusBars()
{
    topStatusBar = new StatusBar(this);
    windowLayout_->place(topStatusBar, {0, 393, 632, 22}, akLeft | akRight | akBottom);
    bottomStatusBar = new StatusBar(this);
    windowLayout_->place(bottomStatusBar, {0, 415, 632, 22}, akLeft | akRight | akBottom);
    applyStatusLayout(false);
}

// The timers are only set up here; the constructor starts them as its last step.
void MainWindow::createTimers()
{
    tickTimer = new QTimer(this);
    // Ten ticks a second. tick() also calls restoreSettings(), which returns at once when no
    // settings are pending, so repeating it costs little.
    tickTimer->setInterval(100);
    connect(tickTimer, &QTimer::timeout, this, guarded([this] { tick(); }));
    pictureTimer = new QTimer(this);
    pictureTimer->setInterval(2000);
    connect(pictureTimer, &QTimer::timeout, this, guarded([this] { showNextPicture(); }));
}

// Every control reaches the window through guarded(): an error is shown,
// never thrown into the control that called it.
void MainWindow::connectControls()
{
    // person is captured by value, so each panel's signals carry their own person into handlers
    // that both panels share.
    for (Person person : kPersons) {
        PersonPanel* panel = panelOf(person);
        // Birth and query fields share this handler, which reads all the dates together. It does
        // nothing while refreshEnabled is off, so values that showDates() writes into the fields
        // are not taken for typing.
        connect(panel, &PersonPanel::birthDateEdited, this, guarded([this] { applyEditedDates(); }));
        connect(panel, &PersonPanel::birthBarScrolled, this,
                guarded([this, person](ScrollCode code, int position) { birthBarScrolled(person, code, position); }));
        connect(panel, &PersonPanel::rowChosen, this, guarded([this, person] { personChosen(person); }));
        connect(panel, &PersonPanel::switchToggled, this,
                guarded([this, person](bool on) { personSwitched(person, on); }));
        connect(panel, &PersonPanel::criticalChosen, this, guarded([this, person] { criticalPersonChosen(person); }));
    }
    for (SpinEdit* field : queryFields)
        connect(field, &SpinEdit::changed, this, guarded([this] { applyEditedDates(); }));
    connect(chartBar, &ScrollBar::scrolled, this, guarded([this] { chartBarScrolled(); }));
    // Unlike the chart's bar, whose reports all settle the date, this one passes its scroll code
    // on: the date is merely tracked during a drag, and the chart is redrawn at EndScroll.
    connect(queryDateBar, &ScrollBar::scrolled, this, guarded([this](ScrollCode code) { queryBarScrolled(code); }));
    // The change returns through zoomChanged to applyZoom(), which sets the slider only if its
    // value differs, so the two do not call each other endlessly.
    connect(zoomSlider, &QSlider::valueChanged, this, guarded([this](int zoom) { model_->setZoom(zoom); }));
    for (int cycle = 0; cycle < 3; ++cycle) {
        connect(compareButtons[cycle], &SpeedButton::clicked, this,
                guarded([this, cycle] { cycleCompareMode(cycle); }));
        SpinEdit* field = searchValueFields[cycle];
        connect(field, &SpinEdit::changed, this,
                [this, cycle, field] { model_->setSearchValue(cycle, field->Value()); });
    }

    connect(chart, &PaintBox::painting, this, guarded([this](Canvas& canvas) { paintChart(canvas); }));
    connect(chart, &PaintBox::moved, this, guarded([this](QPoint at) { pointChartAt(at); }));
    connect(chart, &PaintBox::pressed, this, guarded([this](Qt::MouseButton, QPoint at) { pickChartAt(at); }));
    // Another size can give the critical-day table fewer cells, so the cursor's index is checked
    // again.
    connect(chart, &PaintBox::resized, this, guarded([this] { settleCriticalCursor(); }));
    connect(musicNote, &PaintBox::painting, this, guarded([this](Canvas& canvas) { paintNote(canvas); }));
    // One handler serves both bars; the captured pointer tells drawStatusPanel() which of them
    // asked.
    for (StatusBar* bar : {topStatusBar, bottomStatusBar})
        connect(bar, &StatusBar::drawingPanel, this, guarded([this, bar](int panel, Canvas& canvas, const QRect& rect) {
                    drawStatusPanel(bar, panel, canvas, rect);
                }));
}

// The controls, the chart and the status bars follow the model.
void MainWindow::connectModel()
{
    WindowModel* m = model_;
    // Closes the circle of an edit: applyEditedDates() gives the model dates brought into range,
    // and showDates() writes them back, so an out-of-range day is replaced in its field.
    connect(m, &WindowModel::datesChanged, this,
            guarded([this](const DateWrites& written, DateUpdate update) { showDates(written, update); }));
    connect(m, &WindowModel::personsChanged, this, guarded([this] { showPersons(); }));
    connect(m, &WindowModel::viewChanged, this, guarded([this] { showView(); }));
    connect(m, &WindowModel::drawingChanged, this, guarded([this] { showDrawingModes(); }));
    connect(m, &WindowModel::zoomChanged, this, guarded([this] { applyZoom(); }));
    connect(m, &WindowModel::compareModeChanged, this, guarded([this](int cycle) { showCompareMode(cycle); }));
    connect(m, &WindowModel::musicChanged, this, guarded([this] { showMusicSwitch(); }));
}

void MainWindow::initialize()
{
    services_.random.seed(uint32_t(services_.clock.secondsSinceEpoch()));
    setDayWidth(model_->dayWidth());
    showZoomHint();
    state.refreshEnabled = false;

    const Date now = today();
    writeDatesQuietly({now, now, now});
    model_->setCycle({false, 28, now});
    wide.settingsPending = true;

    if (const QString why = files().cannotSaveReason(); !why.isEmpty())
        showOnceUp(why, MessageIcon::Warning);
    loadPeople();
    state.activityWords = designedActivityWords();
    startMusic();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored,
    // and need none of the steps below.
    if (event->spontaneous())
        return;
    // runHandler() keeps an error in loading from leaving the event handler, since Qt does not
    // support exceptions passing through its event delivery.
    runHandler(services_.messages, this, [this] { restoreSettings(); });
    if (!focusWidget())
        firstPerson->focusOrder().front()->setFocus(Qt::OtherFocusReason);
    // The least size is that of the whole window, frame included.
    const QSize frame = frameGeometry().size() - size();
    // setMinimumSize() counts without the frame. If the frame adds 2 by 30 pixels, the least size
    // becomes 2 narrower and 30 lower than the constant. Starting from the constant keeps a second
    // show from shrinking it again.
    setMinimumSize(kMinimumOuterSize - frame);
    // A delay of zero waits until the event loop runs again, so the boxes open after the show
    // event is over. With this as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // The queue is emptied before the first box opens. A box runs its own event loop, and a
        // message added meanwhile goes into the new queue, not into the list being walked.
        for (const auto& [text, icon] : std::exchange(messagesOnceUp_, {}))
            services_.messages.show(this, text, programCaption(), icon, MessageButtons::Ok);
        // The window asks for the keyboard once it is up and after a box
        // it opened with: where no window manager runs, nobody else gives it.
        activateWindow();
    });
}

// Before the window is visible the message is queued for showEvent(); afterwards it is shown at
// once, and the call returns when the box is answered.
void MainWindow::showOnceUp(const QString& text, MessageIcon icon)
{
    if (isVisible())
        services_.messages.show(this, text, programCaption(), icon, MessageButtons::Ok);
    else
        messagesOnceUp_.push_back({text, icon});
}

}  // namespace orvanta
